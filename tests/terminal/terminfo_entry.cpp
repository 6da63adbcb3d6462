#include "tests/terminal/terminfo_entry.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

namespace kov::test {

TerminfoEntry::TerminfoEntry(const char* term) : devNull_(::open("/dev/null", O_WRONLY | O_CLOEXEC)) {
  int status = 0;
  found_ = setupterm(term, devNull_, &status) == OK;
}

TerminfoEntry::~TerminfoEntry() {
  if (found_) del_curterm(cur_term);
  if (devNull_ >= 0) ::close(devNull_);
}

}  // namespace kov::test
