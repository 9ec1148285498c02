#include "engine/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
}

FolderLock FolderLock::Take(const std::filesystem::path& dir, bool* heldElsewhere, long* heldBy) {
  if (heldElsewhere) *heldElsewhere = false;
  if (heldBy) *heldBy = 0;
#ifdef __EMSCRIPTEN__
  (void)dir;
  return {};  // one page, one copy: the browser's file system has no locks to take
#else
  const std::string path = (dir / kFolderLockFileName).string();
  // Close-on-exec: a browser the game starts must not inherit the lock and hold it after we quit.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    if (busy && heldBy) {
      char text[32] = {};
      ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
      if (n > 0) *heldBy = std::strtol(text, nullptr, 10);
    }
    ::close(fd);
    if (heldElsewhere) *heldElsewhere = busy;
    return {};
  }
  char text[32];
  int n = std::snprintf(text, sizeof text, "%ld\n", static_cast<long>(::getpid()));
  // The id only names the holder in the other copy's message; a failed write costs nothing else.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text, static_cast<size_t>(n), 0);
  }
  return FolderLock(fd);
#endif
}

}  // namespace engine
