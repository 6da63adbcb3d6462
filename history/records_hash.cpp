#include "history/records_hash.h"

#include <cstring>

namespace kov::history {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// One member's record as a number, eight bytes at a step in four lanes.
std::uint64_t recordHash(std::string_view record) {
  std::uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                            0x082EFA98EC4E6C89ull};
  std::size_t at = 0;
  for (; at + 32 <= record.size(); at += 32) {
    for (std::size_t lane = 0; lane < 4; ++lane) {
      std::uint64_t word = 0;
      std::memcpy(&word, record.data() + at + lane * 8, 8);
      lanes[lane] = (lanes[lane] ^ word) * kMultiplier;
    }
  }
  std::uint64_t hash = lanes[0] ^ (lanes[1] >> 1) ^ (lanes[2] >> 2) ^ (lanes[3] >> 3);
  for (; at < record.size(); ++at) hash = (hash ^ static_cast<unsigned char>(record[at])) * kMultiplier;
  return hash ^ (hash >> 29);
}

// The records one after another, whatever holds them.
template <typename RecordAt>
std::int64_t hashOf(std::size_t count, RecordAt recordAt) {
  std::uint64_t hash = 0x452821E638D01377ull ^ count;
  for (std::size_t n = 0; n < count; ++n) {
    hash = (hash ^ recordHash(recordAt(n))) * kMultiplier;
    hash ^= hash >> 31;
  }
  return static_cast<std::int64_t>(hash);
}

}  // namespace

std::int64_t recordsHash(std::string_view wholeRecords) {
  return hashOf(wholeRecords.size() / MemberRecord::kSize, [&](std::size_t n) {
    return wholeRecords.substr(n * MemberRecord::kSize, MemberRecord::kSize);
  });
}

std::int64_t recordsHash(const std::vector<MemberRecord>& members) {
  return hashOf(members.size(), [&](std::size_t n) { return members[n].byteView(); });
}

}  // namespace kov::history
