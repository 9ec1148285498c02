/*
 * Turns OpenAL's paired generate and delete calls into owning types through one template, and
 * closes devices and contexts through unique_ptr deleters. An id of 0 marks an empty owner, which
 * a move leaves behind and the destructor skips. Owners of names must go before their context, and
 * the context before its device.
 */
#pragma once
// Move-only owners of OpenAL names and of the device and context: each frees its resource
// once, in its destructor. Internal to the OpenAL backend.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <utility>

namespace engine {

template <void (*Gen)(ALsizei, ALuint*), void (*Delete)(ALsizei, const ALuint*)>
class AlName {
 public:
  // If generation fails, id_ keeps its 0 and the bool test shows it.
  AlName() { Gen(1, &id_); }
  ~AlName() {
    if (id_) Delete(1, &id_);
  }
  AlName(AlName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  AlName& operator=(AlName&& other) noexcept {
    // Without this check a self-move would delete the name and then keep its dead id.
    if (this != &other) {
      if (id_) Delete(1, &id_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  AlName(const AlName&) = delete;
  AlName& operator=(const AlName&) = delete;

  ALuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  ALuint id_ = 0;
};

inline void GenBuffers(ALsizei n, ALuint* ids) { alGenBuffers(n, ids); }
inline void DeleteBuffers(ALsizei n, const ALuint* ids) { alDeleteBuffers(n, ids); }
inline void GenSources(ALsizei n, ALuint* ids) { alGenSources(n, ids); }
inline void DeleteSources(ALsizei n, const ALuint* ids) { alDeleteSources(n, ids); }

using AlBuffer = AlName<GenBuffers, DeleteBuffers>;
using AlSource = AlName<GenSources, DeleteSources>;

struct AlcDeviceCloser {
  void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
struct AlcContextDestroyer {
  void operator()(ALCcontext* context) const {
    // OpenAL does not destroy a context that is still current, so it is detached first.
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
};
using AlcDevicePtr = std::unique_ptr<ALCdevice, AlcDeviceCloser>;
using AlcContextPtr = std::unique_ptr<ALCcontext, AlcContextDestroyer>;

}  // namespace engine
