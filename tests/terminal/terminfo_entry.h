#pragma once
// terminfo set up for a named terminal type while this lives, as a
// program's terminal has it: without a terminal to talk to.
namespace kov::test {

class TerminfoEntry {
 public:
  explicit TerminfoEntry(const char* term);
  ~TerminfoEntry();
  TerminfoEntry(const TerminfoEntry&) = delete;
  TerminfoEntry& operator=(const TerminfoEntry&) = delete;
  // The database has the type.
  bool found() const { return found_; }

 private:
  int devNull_;
  bool found_ = false;
};

}  // namespace kov::test
