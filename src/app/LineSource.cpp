/*
 * A detached thread queues lines under a mutex and the caller takes them in order, both sharing
 * one block of state.
 */
#include "app/LineSource.h"

#include <thread>

namespace app {

LineSource::LineSource(std::istream& in) : shared_(std::make_shared<Shared>()) {
  // The thread's own shared_ptr keeps the queue alive after this object goes; the stream is only
  // referenced and must outlive the reading.
  std::thread([shared = shared_, &in] {
    std::string line;
    while (std::getline(in, line)) {
      std::lock_guard lock(shared->mutex);
      shared->lines.push_back(line);
      shared->arrived.notify_one();
    }
    std::lock_guard lock(shared->mutex);
    shared->done = true;
    shared->arrived.notify_one();
  }).detach();
}

std::optional<std::string> LineSource::Next(bool wait) {
  std::unique_lock lock(shared_->mutex);
  // Testing done too keeps a wait from hanging after the last line.
  if (wait) shared_->arrived.wait(lock, [&] { return !shared_->lines.empty() || shared_->done; });
  if (shared_->lines.empty()) return std::nullopt;
  std::string line = std::move(shared_->lines.front());
  shared_->lines.pop_front();
  return line;
}

bool LineSource::ended() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->done && shared_->lines.empty();
}

}  // namespace app
