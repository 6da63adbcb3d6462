#pragma once
// A reading corrected on the History screen whose log entry later changes
// too: what each side changed is kept, sign by sign.
#include <array>
#include <optional>
#include <string>

#include "history/reading.h"

namespace kov::history {

using SignTexts = std::array<std::string, kSignCount>;

// The values of an edited reading once its log entry changed from `brought`
// (what it brought before) to `logNow`: a sign the log changed takes the
// log's new value unless the member changed it here as well; a sign only
// the member changed keeps the member's. Nothing when the two changed one
// sign to different values: neither may be lost, so the caller keeps both.
std::optional<SignTexts> mergedEdit(const SignTexts& brought, const SignTexts& edited,
                                    const SignTexts& logNow);

}  // namespace kov::history
