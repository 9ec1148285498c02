#pragma once
// Device: the services a phone offers a game, as one resettable engine service.
//
//   auto& device = engine::Device::Get();
//   device.Vibrate();                                  // one short buzz
//   device.SetSleepTimeout(engine::SleepTimeout::NeverSleep);
//   device.OpenURL("https://example.com/");            // http and https only
//   if (device.platform() == engine::RuntimePlatform::Android) ...
//   int pick = device.Range(0, 2);                      // 0 or 1, from the seeded draws
//
// - Vibrate: a rumble on a connected gamepad; without one the device's own vibrator (the
//   backend's, a phone's in the browser); without either the main camera's view shakes
//   briefly instead. Every call is counted (vibrationCount), for automation.
// - Quit: asks the run loop to end after the present frame (quitRequested).
// - OpenURL: refuses anything but an http or https address (said once on stderr); accepted
//   addresses are listed in openedAddresses() and handed to the backend.
// - Now: the local date and time; tests may replace the clock (SetClock).
// - Range: uniform integers from a half-open range, reproducible for a given Seed.
// With no backend installed the service behaves as NullDevice: nothing leaves the process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/device/CameraShake.h"
#include "engine/device/DeviceBackend.h"
#include "engine/device/LocalDateTime.h"
#include "engine/device/RandomSource.h"
#include "engine/device/RuntimePlatform.h"

namespace engine {

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Device : public System {
 public:
  static Device& Get();

  Device();
  ~Device() override;

  Phase phase() const override { return Phase::Device; }
  void AfterLateUpdate() override;
  void EndFrame() override;

  void SetBackend(std::unique_ptr<DeviceBackend> backend);
  DeviceBackend& backend() { return *backend_; }

  // - Vibration.
  void Vibrate();
  int vibrationCount() const { return vibrations_; }
  bool shaking() const;

  // - Screen sleep: SleepTimeout::NeverSleep keeps the screen on; any other value gives the
  //   decision back to the system.
  void SetSleepTimeout(int timeout);
  int sleepTimeout() const { return sleepTimeout_; }

  // - Ending the game.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // - Addresses. Returns whether the address was handed on.
  bool OpenURL(std::string_view address);
  const std::vector<std::string>& openedAddresses() const { return opened_; }

  // - Platform, clock, random draws.
  RuntimePlatform platform() const { return backend_->Platform(); }
  LocalDateTime Now() const { return clock_(); }
  void SetClock(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }
  void Seed(std::uint32_t seed) { random_.Seed(seed); }
  int Range(int minInclusive, int maxExclusive) { return random_.Range(minInclusive, maxExclusive); }

 private:
  std::unique_ptr<DeviceBackend> backend_;
  std::function<LocalDateTime()> clock_;
  RandomSource random_;
  CameraShake shake_;
  int vibrations_ = 0;
  int sleepTimeout_ = SleepTimeout::SystemSetting;
  bool quitRequested_ = false;
  bool refusalReported_ = false;
  std::vector<std::string> opened_;
};

}  // namespace engine
