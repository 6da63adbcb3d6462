#include "history/edit_merge.h"

namespace kov::history {

std::optional<SignTexts> mergedEdit(const SignTexts& brought, const SignTexts& edited,
                                    const SignTexts& logNow) {
  SignTexts merged;
  for (std::size_t s = 0; s < kSignCount; ++s) {
    if (logNow[s] == brought[s] || logNow[s] == edited[s]) {
      merged[s] = edited[s];
    } else if (edited[s] == brought[s]) {
      merged[s] = logNow[s];
    } else {
      return std::nullopt;
    }
  }
  return merged;
}

}  // namespace kov::history
