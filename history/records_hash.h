#pragma once
// The whole of kov.db2 as one number, so that a take-in that finds it as
// it was last time has nothing to do. Quick enough for 25 MB at every
// start; the bytes are read in the machine's order, so a history taken to
// a machine of the other order finds no match once and takes kov.db2 in
// again.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/member.h"

namespace kov::history {

// Of kov.db2's whole records, in file order.
std::int64_t recordsHash(std::string_view wholeRecords);
// The same for the members as the menu has read them: the same number for
// the same bytes.
std::int64_t recordsHash(const std::vector<MemberRecord>& members);

}  // namespace kov::history
