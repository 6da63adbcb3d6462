#include "platform/loaded_library.h"

#include <dlfcn.h>

namespace kov {

LoadedLibrary::LoadedLibrary(const LibraryName& name) : name_(name) {
  const std::string soname(name.soname);
  handle_ = ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  // dlerror()'s words are the loader's ("cannot open shared object file"),
  // not the user's: the soname says which file is missing.
  if (handle_ == nullptr) fail("cannot be loaded");
}

void* LoadedLibrary::lookUp(const char* symbol) {
  if (handle_ == nullptr) return nullptr;
  void* found = ::dlsym(handle_, symbol);
  // Only the first missing function is named: one is reason enough.
  if (found == nullptr && usable()) fail(std::string("lacks ") + symbol);
  return found;
}

void LoadedLibrary::fail(std::string_view what) {
  failure_ = std::string(name_.title) + " (" + std::string(name_.soname) + ") " + std::string(what) +
             " - reinstall " + (name_.package.empty() ? std::string("it") : std::string(name_.package));
}

}  // namespace kov
