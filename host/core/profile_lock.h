// One copy of the host per profile: an exclusive lock on <profile>/talvo.lock,
// held for the life of the process (the kernel lets go of it however the
// process ends), taken before the web view exists.
#pragma once

#include <string>
#include <vector>

#include "unique_fd.h"

namespace talvo {

inline constexpr char kProfileLockName[] = "talvo.lock";

enum class LockResult { Acquired, HeldElsewhere, Failed };

class ProfileLock {
 public:
  ProfileLock() = default;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // Takes the lock of `profileDir` without waiting; `error` says why on Failed.
  [[nodiscard]] LockResult acquire(const std::string& profileDir, std::string& error);

 private:
  UniqueFd fd_;
};

// The other live processes called `processName` that have WebKit child processes
// (a window open) and whose profile folder (from their environment, resolved as
// profileDirectory() does) is `profileDir`: a copy from before the lock existed
// uses the profile without taking it. Processes whose environment cannot be read
// (another user's) are not counted.
std::vector<int> otherCopiesUsing(const std::string& profileDir, const std::string& processName);

}  // namespace talvo
