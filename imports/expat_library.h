#pragma once
// expat, loaded when an Apple Health export is first read instead of
// linked (see expat_library.cpp): the reader calls XML_* as it always has,
// and asks expatFailure() before it counts on them.
#include <string>

#include "platform/loaded_library.h"

namespace kov::imports {

// The expat library this build loads: its soname and the package holding it.
LibraryName expatLibrary();

// Why expat cannot be used, in words a user understands ("the XML library
// cannot be loaded - reinstall libexpat1 (libexpat.so.1)"); empty when it
// can. The first call loads it.
const std::string& expatFailure();

}  // namespace kov::imports
