#pragma once
// FolderLock: one copy of the game at a time writes a data folder. Two copies writing one
// settings file would each keep their own idea of the progress and overwrite the other's, and
// a write waiting on the other's commit past the busy timeout would be lost; so the copy that
// starts second reads the folder and writes nothing.
//
// - The lock is an advisory flock on DIR/settings.lock, held while the object lives. The kernel
//   drops it when the process ends however it ends, so a crash leaves no stale lock.
// - The holder writes its process id into the file, so the second copy can name it.
// - A folder where the file cannot be made (read-only) gives no lock and no refusal: the store
//   finds out for itself that it cannot write there.
#include <filesystem>

namespace engine {

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  bool held() const { return fd_ >= 0; }

  // Takes dir's lock. When another process (or another lock in this one) holds it, the result
  // holds none, heldElsewhere is true and heldBy the holder's process id (0 when unknown).
  static FolderLock Take(const std::filesystem::path& dir, bool* heldElsewhere = nullptr, long* heldBy = nullptr);

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

inline constexpr const char* kFolderLockFileName = "settings.lock";

}  // namespace engine
