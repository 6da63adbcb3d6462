#pragma once
// A shared library loaded when a job first needs it rather than linked: a
// linked library costs every start its mapping and relocations, even one
// that never calls it. The library is looked for by its soname, as the
// dynamic loader would for a linked one, and stays loaded for the life of
// the program: the functions found in it are kept.
#include <string>
#include <string_view>
#include <type_traits>

namespace kov {

// dlsym's answer, for functionIn.
void* symbolIn(void* handle, const char* symbol);

// Points `into` at the function `symbol` of the library dlopen gave as
// `handle`; false, and `into` null, when it has none. POSIX makes the
// address dlsym gives for a function callable as that function.
template <typename Function>
bool functionIn(void* handle, const char* symbol, Function& into) {
  into = reinterpret_cast<Function>(symbolIn(handle, symbol));
  return into != nullptr;
}

// What a loaded library is called, for the loader and for the user: views
// of text that outlives the library (literals of the build).
struct LibraryName {
  std::string_view title;    // "the SQLite library"
  std::string_view soname;   // "libsqlite3.so.0"
  std::string_view package;  // what holds it, "libsqlite3-0"; empty when unknown
};

class LoadedLibrary {
 public:
  // Loads the library at once (RTLD_NOW | RTLD_LOCAL); a failure is kept
  // and told by failure(), never thrown.
  explicit LoadedLibrary(const LibraryName& name);
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  // Points `into` at the library's function `symbol`; when the library has
  // none (or is not loaded) `into` is null and the library is unusable.
  template <typename Function>
  void find(const char* symbol, Function& into) {
    if (handle_ != nullptr && !functionIn(handle_, symbol, into) && usable()) missing(symbol);
    if (handle_ == nullptr) into = nullptr;
  }

  bool usable() const { return failure_.empty(); }
  // Why it cannot be used, in words a user understands, with what to do:
  // "the SQLite library cannot be loaded - reinstall libsqlite3-0
  // (libsqlite3.so.0)". Empty while it can.
  const std::string& failure() const { return failure_; }

 private:
  // Only the first missing function is named: one is reason enough.
  void missing(const char* symbol);
  void fail(std::string_view finding, std::string_view detail);

  LibraryName name_;
  void* handle_ = nullptr;
  std::string failure_;
};

// A loaded library with its table of functions: `Functions` holds one
// pointer per function, typed from the library's own declarations, which
// `findAll` fills when the table is made. Made once, where first needed,
// and never changed.
template <typename Functions>
struct LoadedFunctions {
  LoadedFunctions(const LibraryName& name, void (*findAll)(LoadedLibrary&, Functions&)) : library(name) {
    findAll(library, functions);
  }
  LoadedLibrary library;
  Functions functions{};
};

// The table's `function` called with `args`; `unloaded` when the library
// cannot be used.
template <typename Functions, typename Result, typename... Params, typename... Args>
Result callLoaded(const LoadedFunctions<Functions>& loaded, Result (*Functions::*function)(Params...),
                  std::type_identity_t<Result> unloaded, Args... args) {
  return loaded.library.usable() ? (loaded.functions.*function)(args...) : unloaded;
}

// The same for a function that answers nothing.
template <typename Functions, typename... Params, typename... Args>
void callLoaded(const LoadedFunctions<Functions>& loaded, void (*Functions::*function)(Params...),
                Args... args) {
  if (loaded.library.usable()) (loaded.functions.*function)(args...);
}

}  // namespace kov
