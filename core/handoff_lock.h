#pragma once
// Two menus in one data folder hand over through the one kov.ovl. Whoever
// writes it holds the folder's hand-off lock until the program it starts
// has read it: the lock goes with that program across exec, and another
// copy that wants to hand over meanwhile waits for it. The lock is on the
// folder itself, so no file is added beside the data files.
#include <chrono>
#include <filesystem>

#include "core/files.h"

namespace kov {

// Longer than any hand-off takes; a copy that holds the lock past it
// (stopped, or hung) is not waited for again.
inline constexpr std::chrono::milliseconds kHandoffWait{3000};

class HandoffLock {
 public:
  // The lock of the folder that holds `handoffFile`, once no other hand-off
  // is in flight or `wait` has passed. Without it (a folder that cannot be
  // opened, a copy that does not let go) the hand-off goes on unguarded.
  static HandoffLock take(const std::filesystem::path& handoffFile,
                          std::chrono::milliseconds wait = kHandoffWait);
  // The lock that the program which started this one passed on with the
  // hand-off it wrote; take() when none came for this folder.
  static HandoffLock received(const std::filesystem::path& handoffFile);

  HandoffLock(HandoffLock&&) noexcept = default;
  HandoffLock& operator=(HandoffLock&&) noexcept = default;
  HandoffLock(const HandoffLock&) = delete;
  HandoffLock& operator=(const HandoffLock&) = delete;
  ~HandoffLock();

  bool held() const { return folder_.isOpen(); }
  // Keeps the lock across the exec that follows, for the program it starts
  // to receive. An exec that fails leaves it to this lock to let go.
  void passOn();

 private:
  explicit HandoffLock(FileHandle folder) : folder_(std::move(folder)) {}
  FileHandle folder_;
};

}  // namespace kov
