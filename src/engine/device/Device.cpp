/*
 * Serves the game's device requests through a replaceable backend. That pointer is never null,
 * since a NullDevice fills in from construction and whenever SetBackend is given nothing, so calls
 * need no check. A shake begun by Vibrate is applied in AfterLateUpdate and undone in EndFrame,
 * which confines the nudge to the drawn frame.
 */
#include "engine/device/Device.h"

#include "engine/backend/null/NullDevice.h"
#include "engine/core/Engine.h"
#include "engine/device/WebAddress.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "engine/core/Log.h"

namespace engine {

Device& Device::Get() { return Engine::Get().Service<Device>(); }

Device::Device() : backend_(std::make_unique<NullDevice>()), clock_(SystemLocalNow) {}
Device::~Device() = default;

void Device::SetBackend(std::unique_ptr<DeviceBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullDevice>();
  // The new backend takes over the present screen-sleep choice.
  if (sleepTimeout_ == SleepTimeout::NeverSleep) backend_->SetScreenSaverEnabled(false);
}

void Device::Vibrate() {
  ++vibrations_;
  constexpr int kRumbleMs = 250;
  // Each return ends the search at the first output that accepts the buzz, so the view shakes only
  // when both have declined.
  if (Engine::Get().Service<InputSystem>().Rumble(1.0f, 1.0f, kRumbleMs)) return;
  if (backend_->Vibrate(kRumbleMs)) return;
  shake_.Start(Time::unscaledTime());
}

bool Device::shaking() const { return shake_.active(Time::unscaledTime()); }

void Device::AfterLateUpdate() { shake_.Apply(Time::unscaledTime()); }

void Device::EndFrame() { shake_.Restore(); }

void Device::SetSleepTimeout(int timeout) {
  sleepTimeout_ = timeout;
  backend_->SetScreenSaverEnabled(timeout != SleepTimeout::NeverSleep);
}

bool Device::OpenURL(std::string_view address) {
  if (!IsWebAddress(address)) {
    if (!refusalReported_) {
      refusalReported_ = true;
      log::Warning("device", "not opening an address that is not http or https");
    }
    return false;
  }
  opened_.emplace_back(address);
  // Passes the stored copy because the backend takes a std::string, while the argument is only a
  // view.
  backend_->OpenURL(opened_.back());
  return true;
}

}  // namespace engine
