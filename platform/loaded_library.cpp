#include "platform/loaded_library.h"

#include <dlfcn.h>

namespace kov {

LoadedLibrary::LoadedLibrary(const LibraryName& name) : name_(name) {
  const std::string soname(name.soname);
  handle_ = ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  // dlerror()'s words are the loader's ("cannot open shared object file"),
  // not the user's: the soname says which file it is.
  if (handle_ == nullptr) fail("cannot be loaded", "");
}

void* symbolIn(void* handle, const char* symbol) {
  return ::dlsym(handle, symbol);
}

void LoadedLibrary::missing(const char* symbol) {
  fail("is incomplete", std::string(" lacks ") + symbol);
}

// The finding goes first and the file last, in the advice: a row too
// narrow for the whole text drops the advice after " - " and keeps
// "the SQLite library cannot be loaded".
void LoadedLibrary::fail(std::string_view finding, std::string_view detail) {
  failure_ = std::string(name_.title) + " " + std::string(finding) + " - reinstall " +
             (name_.package.empty() ? std::string("it") : std::string(name_.package)) + " (" +
             std::string(name_.soname) + std::string(detail) + ")";
}

}  // namespace kov
