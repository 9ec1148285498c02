#pragma once
// What the game asks of the device, in the game's own words. Everything goes to the engine's
// device service; the requests are fire-and-forget, as the game expects.
#include <string>

#include "engine/device/Device.h"

namespace game {

namespace platform {

inline constexpr int kSleepTimeoutNeverSleep = engine::SleepTimeout::NeverSleep;

inline void SetSleepTimeout(int timeout) { engine::Device::Get().SetSleepTimeout(timeout); }
inline void Vibrate() { engine::Device::Get().Vibrate(); }
inline void Quit() { engine::Device::Get().Quit(); }
inline void OpenURL(const std::string& address) { engine::Device::Get().OpenURL(address); }
inline bool IsAndroid() { return engine::Device::Get().platform() == engine::RuntimePlatform::Android; }
inline bool IsIPhone() { return engine::Device::Get().platform() == engine::RuntimePlatform::IPhonePlayer; }
inline int CurrentYear() { return engine::Device::Get().Now().year; }
// A uniform integer from [minInclusive, maxExclusive).
inline int RandomRange(int minInclusive, int maxExclusive) {
  return engine::Device::Get().Range(minInclusive, maxExclusive);
}

}  // namespace platform

}  // namespace game
