// Why expat is loaded, not linked: only the Apple Health import reads XML,
// and the menu's every start would pay for mapping it.
//
// The shape is the history's for SQLite (history/sqlite_library.cpp): the
// XML_* functions the reader calls are defined here under expat's own
// declarations, each forwarding through one table filled at the first call
// and never changed; the definitions are hidden, so that fontconfig, which
// links expat itself, is never handed them. Before a successful load no
// parser can be made, and each function answers as expat does for a parser
// that failed.
#include "imports/expat_library.h"

#include <type_traits>

#pragma GCC visibility push(hidden)
#include <expat.h>

namespace kov::imports {
namespace {

// Every function of expat the suite calls, and no other.
#define KOV_EXPAT_FUNCTIONS(X) \
  X(XML_ErrorString)           \
  X(XML_GetCurrentLineNumber)  \
  X(XML_GetErrorCode)          \
  X(XML_Parse)                 \
  X(XML_ParserCreate)          \
  X(XML_ParserFree)            \
  X(XML_SetElementHandler)     \
  X(XML_SetUserData)

// Each under its own name, with the type expat.h gives it.
struct Functions {
// NOLINTNEXTLINE(bugprone-macro-parentheses): a name, not an expression
#define KOV_POINTER(name) decltype(&::name) name = nullptr;
  KOV_EXPAT_FUNCTIONS(KOV_POINTER)
#undef KOV_POINTER
};

void findAll(LoadedLibrary& library, Functions& functions) {
#define KOV_FIND(name) library.find(#name, functions.name);
  KOV_EXPAT_FUNCTIONS(KOV_FIND)
#undef KOV_FIND
}

const LoadedFunctions<Functions>& expat() {
  static const LoadedFunctions<Functions> loaded(expatLibrary(), findAll);
  return loaded;
}

// The library's function called with `args`; `unloaded` without it.
template <typename Result, typename... Params, typename... Args>
Result forward(Result (*Functions::*function)(Params...), std::type_identity_t<Result> unloaded,
               Args... args) {
  return callLoaded(expat(), function, unloaded, args...);
}

// The same for a function that answers nothing.
template <typename... Params, typename... Args>
void forwardOnly(void (*Functions::*function)(Params...), Args... args) {
  callLoaded(expat(), function, args...);
}

}  // namespace

LibraryName expatLibrary() {
  return {"the XML library", KOV_EXPAT_SONAME, KOV_EXPAT_PACKAGE};
}

const std::string& expatFailure() {
  return expat().library.failure();
}

}  // namespace kov::imports

using kov::imports::forward;
using kov::imports::forwardOnly;
using kov::imports::Functions;

extern "C" {

const XML_LChar* XMLCALL XML_ErrorString(enum XML_Error code) {
  // The text lives as long as the table: for the program's life.
  return forward(&Functions::XML_ErrorString, kov::imports::expatFailure().c_str(), code);
}

XML_Size XMLCALL XML_GetCurrentLineNumber(XML_Parser parser) {
  return forward(&Functions::XML_GetCurrentLineNumber, 0, parser);
}

enum XML_Error XMLCALL XML_GetErrorCode(XML_Parser parser) {
  return forward(&Functions::XML_GetErrorCode, XML_ERROR_NO_MEMORY, parser);
}

enum XML_Status XMLCALL XML_Parse(XML_Parser parser, const char* bytes, int size, int isFinal) {
  return forward(&Functions::XML_Parse, XML_STATUS_ERROR, parser, bytes, size, isFinal);
}

XML_Parser XMLCALL XML_ParserCreate(const XML_Char* encoding) {
  return forward(&Functions::XML_ParserCreate, nullptr, encoding);
}

void XMLCALL XML_ParserFree(XML_Parser parser) {
  forwardOnly(&Functions::XML_ParserFree, parser);
}

void XMLCALL XML_SetElementHandler(XML_Parser parser, XML_StartElementHandler start,
                                   XML_EndElementHandler end) {
  forwardOnly(&Functions::XML_SetElementHandler, parser, start, end);
}

void XMLCALL XML_SetUserData(XML_Parser parser, void* data) {
  forwardOnly(&Functions::XML_SetUserData, parser, data);
}

}  // extern "C"

#pragma GCC visibility pop
