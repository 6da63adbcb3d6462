#pragma once
// A file that cannot be imported at all (not there, not readable, no
// format it could be), in words a user understands.
#include <stdexcept>

namespace kov::imports {

class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kov::imports
