/*
 * Checks the device service: web addresses, random draws, the screen saver, vibration, quitting
 * and the state registry. Tests move their own backend into the service and keep a raw pointer to
 * it, usable only while that backend stays installed. Vibration goes to a connected pad first,
 * then to the device, and shakes the main camera when neither takes it. Engine::Reset drops the
 * services' state, so tests fetch a service again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "EngineTestFixture.h"
#include "engine/backend/null/NullDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/device/StateRegistry.h"
#include "engine/device/WebAddress.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class DeviceTest : public EngineTest {};

struct RumblingPad final : InputBackend {
  int rumbles = 0;
  void Pump(InputSystem&) override {}
  // Returning true means the pad took the vibration, which ends the search for something to shake.
  bool Rumble(float, float, int) override { return ++rumbles, true; }
};

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostPass) {
  // The scheme may be in capitals, but it must be http or https with a host after it; a space or a
  // line break anywhere refuses the whole address.
  const std::pair<const char*, bool> cases[] = {
      {"https://play.example.com/store?id=1", true},
      {"HTTP://example.com", true},
      {"http://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://exa mple.com", false},
      {"https://example.com\n--flag", false},
      {"example.com", false},
      {"", false},
  };
  for (auto [address, ok] : cases) EXPECT_EQ(IsWebAddress(address), ok) << address;
  // The tail alone is as long as the limit, so with the 14 characters before it the address is too
  // long.
  EXPECT_FALSE(IsWebAddress("https://x.com/" + std::string(kMaxWebAddressLength, 'a')));
}

TEST_F(DeviceTest, OpenURLListsWebAddressesAndRefusesTheRest) {
  auto& device = Device::Get();
  EXPECT_TRUE(device.OpenURL("https://example.com/a"));
  EXPECT_FALSE(device.OpenURL("file:///tmp/x"));
  ASSERT_EQ(device.openedAddresses().size(), 1u);
  EXPECT_EQ(device.openedAddresses()[0], "https://example.com/a");
}

TEST_F(DeviceTest, SeededDrawsRepeatAndStayInTheirHalfOpenRange) {
  auto draw = [](std::uint32_t seed) {
    Device::Get().Seed(seed);
    std::vector<int> out;
    // The upper end is left out, so Range(0, 2) gives 0 or 1.
    for (int i = 0; i < 200; ++i) out.push_back(Device::Get().Range(0, 2));
    return out;
  };
  const auto a = draw(42), b = draw(42), c = draw(43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // About 100 of each are expected in 200 draws; 60 is far below normal scatter, and the fixed
  // seed makes the outcome the same on every run.
  EXPECT_TRUE(std::count(a.begin(), a.end(), 0) > 60 && std::count(a.begin(), a.end(), 1) > 60);
  EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](int v) { return v == 0 || v == 1; }));
  // An empty or reversed range gives its lower end instead of failing.
  EXPECT_EQ(Device::Get().Range(5, 5), 5);
  EXPECT_EQ(Device::Get().Range(5, 1), 5);
  for (int i = 0; i < 100; ++i) {
    // The span is 2^32 - 1, more than an int holds, so the draw must not compute it in int. The
    // lowest value is written as a subtraction because 2147483648 is no int literal.
    const int v = Device::Get().Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(v, 2147483647);
  }
}

TEST_F(DeviceTest, NeverSleepSwitchesTheScreenSaverOffAndBack) {
  auto backend = std::make_unique<NullDevice>();
  NullDevice* null = backend.get();
  Device::Get().SetBackend(std::move(backend));
  Device::Get().SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_FALSE(null->screenSaverEnabled());
  Device::Get().SetSleepTimeout(SleepTimeout::SystemSetting);
  EXPECT_TRUE(null->screenSaverEnabled());
}

TEST_F(DeviceTest, VibrationRumblesAConnectedPadAndLeavesTheCameraAlone) {
  auto pad = std::make_unique<RumblingPad>();
  RumblingPad* raw = pad.get();
  Input::Service().SetBackend(std::move(pad));
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  Frame();
  Device::Get().Vibrate();
  EXPECT_EQ(raw->rumbles, 1);
  EXPECT_EQ(Device::Get().vibrationCount(), 1);
  EXPECT_FALSE(Device::Get().shaking());
}

// A device with a vibrator of its own (a phone in the browser), or one whose vibrator refuses.
struct VibratingDevice final : DeviceBackend {
  bool hasVibrator = true;
  std::vector<int> buzzes;
  void SetScreenSaverEnabled(bool) override {}
  void OpenURL(const std::string&) override {}
  RuntimePlatform Platform() const override { return RuntimePlatform::Desktop; }
  bool Vibrate(int milliseconds) override {
    buzzes.push_back(milliseconds);
    // Returning false tells the service that nothing buzzed, which leads to the camera shake.
    return hasVibrator;
  }
};

TEST_F(DeviceTest, VibrationPrefersThePadThenTheDevicesVibratorThenTheShake) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  auto backend = std::make_unique<VibratingDevice>();
  VibratingDevice* device = backend.get();
  Device::Get().SetBackend(std::move(backend));
  Frame();

  Device::Get().Vibrate();
  ASSERT_EQ(device->buzzes.size(), 1u);
  EXPECT_GT(device->buzzes[0], 0);
  EXPECT_FALSE(Device::Get().shaking()) << "the device buzzed: no shake on top";

  device->hasVibrator = false;  // a browser that refuses (no vibrator, no tap yet)
  Device::Get().Vibrate();
  EXPECT_TRUE(Device::Get().shaking());

  auto pad = std::make_unique<RumblingPad>();
  RumblingPad* raw = pad.get();
  Input::Service().SetBackend(std::move(pad));
  device->hasVibrator = true;
  Device::Get().Vibrate();
  EXPECT_EQ(raw->rumbles, 1);
  // One buzz taken and one refused: the third call never reached the device.
  EXPECT_EQ(device->buzzes.size(), 2u) << "a connected pad takes the vibration";
  // Each request counts once, whatever carried it out.
  EXPECT_EQ(Device::Get().vibrationCount(), 3);
}

// Records the camera's rotation as behaviours see it (Update) and as it is drawn (Render).
struct RotationSpy : System {
  Transform* watched = nullptr;
  std::vector<glm::quat> drawn;
  Phase phase() const override { return Phase::Render; }
  void Render() override { drawn.push_back(watched->localRotation()); }
};

TEST_F(DeviceTest, WithoutAPadVibrationShakesTheDrawnViewOnly) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  // A resting pose other than identity, so that a shake which ends by clearing the rotation would
  // fail.
  const glm::quat rest = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
  cam->transform().SetLocalRotation(rest);
  auto& spy = Engine::Get().InstallService(std::make_unique<RotationSpy>());
  spy.watched = &cam->transform();
  Frame();
  Device::Get().Vibrate();
  EXPECT_TRUE(Device::Get().shaking());
  for (int i = 0; i < 30; ++i) {
    Frame();
    // Compared exactly: the resting rotation has to be put back as it was, since turning back by
    // the inverse could leave rounding errors.
    EXPECT_EQ(cam->transform().localRotation(), rest) << "between frames the camera is at rest";
  }
  int nudged = 0;
  // Each comparison adds 0 or 1, counting the frames drawn off the resting pose.
  for (const glm::quat& q : spy.drawn) nudged += q != rest;
  EXPECT_GT(nudged, 10);
  EXPECT_EQ(spy.drawn.back(), rest);  // 0.5 s later the shake is over
  EXPECT_FALSE(Device::Get().shaking());
}

TEST_F(DeviceTest, QuitIsARequestTheRunLoopReads) {
  EXPECT_FALSE(Device::Get().quitRequested());
  Device::Get().Quit();
  EXPECT_TRUE(Device::Get().quitRequested());
  // Leaves a new device behind, which is why it is fetched again instead of kept in a reference.
  Engine::Reset();
  EXPECT_FALSE(Device::Get().quitRequested());
}

TEST_F(DeviceTest, StateRegistryCallsProvidersAfreshAndForgetsThemOnReset) {
  int calls = 0;
  // Captures the counter by reference: the value rises only when a report runs the provider, so 1
  // and then 2 prove that no report is kept.
  StateRegistry::Get().Register("music", [&] { return nlohmann::json{{"n", ++calls}}; });
  EXPECT_EQ(StateRegistry::Get().Report("music")["n"], 1);
  EXPECT_EQ(StateRegistry::Get().Report("music")["n"], 2);
  EXPECT_TRUE(StateRegistry::Get().Report("absent").is_null());
  Engine::Reset();
  EXPECT_FALSE(StateRegistry::Get().Has("music"));
}

}  // namespace
