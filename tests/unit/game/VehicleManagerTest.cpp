// The vehicle roster in a menu-like and a play-like scene: which vehicles show, their paint
// and its memory per vehicle, the control styles, the engine toggle, and what the selected
// vehicle is handed to.
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/minimap/MiniMapController.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Settings.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/CarCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/vehicles/VehicleManager.h"

using game::GameManager;
using game::PreferenceManager;
using game::Vehicle;
using game::VehicleManager;

using namespace engine;

namespace {

// The order gives the vehicle numbers used throughout: Alpha is 1 and Echo is 5. The name also
// ends the settings key under which a vehicle's colour is stored.
const char* const kNames[5] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};

class VehicleManagerTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps scenes and objects from passing between tests.
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  // A scene with the five vehicles (root with a controller, a painted body), seven paints
  // and swatches each, the camera, the minimap and the roster. `inLevel`: the play scene.
  void Load(bool inLevel) {
    // The function runs when LoadScene(0) builds the scene, and it fills the fixture's pointers
    // then. They are therefore null before Load() and refer to objects of that scene only, so a
    // test must not use them after a reset.
    Engine::Get().scenes().Register(0, "scene", [this, inLevel](Scene&) {
      // Created before the roster with its flag already set, so the roster can tell a level from
      // the menu as soon as it starts.
      GameObject::Create("GameManager")->AddComponent<GameManager>()->isGameStarted = inLevel;
      camera = GameObject::Create("camera")->AddComponent<CarCamera>();
      map = GameObject::Create("map")->AddComponent<MiniMapController>();
      roster = GameObject::Create("roster")->AddComponent<VehicleManager>();
      roster->RCCMainCamera = camera->gameObject();
      roster->miniMapController = map;
      for (const char* name : kNames) {
        Vehicle v;
        v.vehicleName = name;
        GameObject* root = GameObject::Create(name);
        root->AddComponent<VehicleController>();
        GameObject* body = GameObject::Create("body", &root->transform());
        body->AddComponent<MeshRenderer>();
        v.vehcile = root;
        v.vehcileBody = body;
        v.steeringWheelTexture = Texture::FromImage(Image(8, 8), std::string(name) + " wheel");
        // Colour numbers start at 1 while the vectors start at 0, so colour c sits at index c - 1.
        for (int c = 1; c <= 7; ++c) {
          v.vehicleColors.push_back(Material::Lit(glm::vec4(1.0f), std::string(name) + " " + std::to_string(c)));
          v.vehicleColorsSprites.push_back(Sprite::Icon(0xf000 + static_cast<uint32_t>(c)));
        }
        roster->vehicles.push_back(v);
      }
    });
    Engine::Get().scenes().LoadScene(0);
    // One frame lets the new components start. Preferences meant to shape the start, such as the
    // selected vehicle, have to be stored before Load().
    Engine::Get().Frame(1.0f / 60.0f);
  }

  // Takes the 1-based vehicle number: V(3) reads index 2. The number must be from 1 to 5, as 0
  // would wrap round to a huge index and nothing checks it.
  const Vehicle& V(int number) const { return roster->vehicles[static_cast<size_t>(number - 1)]; }
  bool Active(int number) const { return V(number).vehcile->activeSelf(); }
  // The colour number the body shows, 0 for a material not of this vehicle.
  int Paint(int number) const {
    // Compares the material handles, not their look, since all the paints are the same white and
    // differ only in name. A match at index 4 gives colour 5.
    const MaterialPtr& shown = V(number).vehcileBody->GetComponent<MeshRenderer>()->sharedMaterial();
    for (size_t i = 0; i < V(number).vehicleColors.size(); ++i)
      if (V(number).vehicleColors[i] == shown) return static_cast<int>(i) + 1;
    return 0;
  }
  VehicleController* Controller(int number) const { return V(number).vehcile->GetComponent<VehicleController>(); }

  VehicleManager* roster = nullptr;
  CarCamera* camera = nullptr;
  MiniMapController* map = nullptr;
};

TEST_F(VehicleManagerTest, AFreshStoreSelectsVehicleOneInItsFirstColourWithButtons) {
  Load(true);
  EXPECT_EQ(roster->SelectedIndex(), 0);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(Paint(n), 1) << "vehicle " << n;
  // Applied by hand to read the default style. Buttons means mobile controls with neither the
  // steering wheel nor tilt.
  roster->SetVehicleControls();
  VehicleController* c = Controller(1);
  EXPECT_TRUE(c->mobileControls);
  EXPECT_FALSE(c->steeringWheelControl);
  EXPECT_FALSE(c->tiltSteering);
}

TEST_F(VehicleManagerTest, AtLevelStartOnlyTheSelectedVehicleShowsAndIsHandedOver) {
  PreferenceManager::SetVehicleSelected(3);
  // Delta is vehicle 4, which is not the selected one, so its paint shows that hidden vehicles are
  // coloured as well.
  PreferenceManager::SetVehicleColorSelected("Delta", 6);
  Load(true);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(Active(n), n == 3) << "vehicle " << n;
  EXPECT_EQ(Paint(4), 6) << "the hidden vehicles are painted too";
  EXPECT_EQ(map->target.get(), &V(3).vehcile->transform());
  EXPECT_EQ(camera->target(), &V(3).vehcile->transform());
  EXPECT_EQ(Controller(3)->steeringWheelTexture, V(3).steeringWheelTexture);
  EXPECT_EQ(Controller(1)->steeringWheelTexture, nullptr);
  EXPECT_EQ(roster->SelectedVehicleController(), Controller(3));
}

TEST_F(VehicleManagerTest, InTheMenuEveryVehicleShowsInItsOwnColour) {
  // 8 - n gives the colours 7, 6, 5, 4 and 3. They all differ and none is 1, so neither a shared
  // colour nor the fallback could pass.
  for (int n = 1; n <= 5; ++n) PreferenceManager::SetVehicleColorSelected(kNames[n - 1], 8 - n);
  Load(false);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_TRUE(Active(n)) << "vehicle " << n;
    EXPECT_EQ(Paint(n), 8 - n) << "vehicle " << n;
  }
  EXPECT_FALSE(camera->target()) << "nothing is followed in the menu";
}

TEST_F(VehicleManagerTest, EachVehicleKeepsItsOwnColour) {
  Load(false);
  // The selection changes after the scene has loaded, so ApplyColor must look up the selected
  // vehicle at the time of the call.
  PreferenceManager::SetVehicleSelected(3);
  roster->ApplyColor(5);
  EXPECT_EQ(Paint(3), 5);
  PreferenceManager::SetVehicleSelected(1);
  // Shows that Alpha has run on the default so far: painting it at start-up stored nothing. The
  // next call applies that default, 1, and writes the key.
  ASSERT_FALSE(engine::Settings().HasKey("VEHICLE_COLOR_SELECTEDAlpha"));
  roster->ApplyColor(V(1).VehicleColorSelected());
  EXPECT_TRUE(engine::Settings().HasKey("VEHICLE_COLOR_SELECTEDAlpha")) << "re-applying writes the value again";
  EXPECT_EQ(engine::Settings().GetInt("VEHICLE_COLOR_SELECTEDCharlie", 0), 5);
  EXPECT_EQ(Paint(3), 5);
  EXPECT_EQ(Paint(1), 1);
  // Returning to Charlie must read back its own 5, not the 1 just applied to Alpha.
  PreferenceManager::SetVehicleSelected(3);
  roster->ApplyColor(V(3).VehicleColorSelected());
  EXPECT_EQ(Paint(3), 5);
}

TEST_F(VehicleManagerTest, NumbersTheGameNeverWritesFallBackToTheFirst) {
  struct Case {
    int selected;
    int colour;
  };
  // 0 and 6 lie just outside the five vehicles, and {2, -3} pairs a valid vehicle with a bad
  // colour. The two int limits are included because turning a number into an index by subtracting
  // 1 would overflow at the minimum.
  for (const Case& c : {Case{0, 1}, Case{6, 9}, Case{-4, 0}, Case{2, -3}, Case{std::numeric_limits<int>::min(), 1},
                        Case{std::numeric_limits<int>::max(), 1}}) {
    SCOPED_TRACE(std::to_string(c.selected) + " / " + std::to_string(c.colour));
    PreferenceManager::SetVehicleSelected(c.selected);
    // The colour is stored for the first two vehicles, since the expected one is always 1 or 2.
    PreferenceManager::SetVehicleColorSelected(kNames[0], c.colour);
    PreferenceManager::SetVehicleColorSelected(kNames[1], c.colour);
    Load(true);
    // A selection of 6 gives vehicle 1 at index 0, while 2 stays 2 at index 1.
    const int expected = c.selected >= 1 && c.selected <= 5 ? c.selected : 1;
    EXPECT_EQ(roster->SelectedIndex(), expected - 1);
    EXPECT_TRUE(Active(expected));
    EXPECT_EQ(Paint(expected), c.colour >= 1 && c.colour <= 7 ? c.colour : 1);
    // 12 is past the seven paints: the store keeps the number, but the body falls back to colour
    // 1.
    roster->ApplyColor(12);
    EXPECT_EQ(PreferenceManager::VehicleColorSelected(kNames[expected - 1]), 12) << "stored as given";
    EXPECT_EQ(Paint(expected), 1);
    // Each case loads a scene of its own, so the engine is reset before the next round.
    Engine::Reset();
  }
}

TEST_F(VehicleManagerTest, AControlStyleReplacesThePreviousOneWhole) {
  Load(true);
  VehicleController* c = Controller(1);
  struct Case {
    int style;
    bool mobile, steering, tilt;
  };
  // The order runs 3, 1, 2, 3, so flags set by one style have to be cleared by the next. 0 and 4
  // are no styles and must leave the flags of style 3 standing.
  const Case cases[] = {
      {3, true, false, true}, {1, true, true, false}, {2, true, false, false},
      {3, true, false, true}, {0, true, false, true}, {4, true, false, true},
  };
  for (const Case& s : cases) {
    SCOPED_TRACE(s.style);
    PreferenceManager::SetVehicleControls(s.style);
    roster->SetVehicleControls();
    EXPECT_EQ(c->mobileControls, s.mobile);
    EXPECT_EQ(c->steeringWheelControl, s.steering);
    EXPECT_EQ(c->tiltSteering, s.tilt);
  }
}

TEST_F(VehicleManagerTest, TheEngineButtonTogglesTheSelectedVehicle) {
  PreferenceManager::SetVehicleSelected(2);
  Load(true);
  ASSERT_EQ(Controller(2)->engineState(), EngineState::Off);
  // No frame runs between the two presses, so the engine is still starting when the second one
  // arrives.
  roster->StartEngine();
  EXPECT_EQ(Controller(2)->engineState(), EngineState::Starting);
  roster->StartEngine();
  EXPECT_EQ(Controller(2)->engineState(), EngineState::Starting) << "ignored while starting";
  EXPECT_EQ(Controller(1)->engineState(), EngineState::Off);
}

TEST_F(VehicleManagerTest, TheSwatchesOfTheSelectedVehicleGoOnSevenButtons) {
  PreferenceManager::SetVehicleSelected(4);
  Load(false);
  std::vector<Ref<GameObject>> buttons;
  // Eight buttons, one more than there are swatches, so the last shows whether the filling stops
  // at seven.
  for (int i = 0; i < 8; ++i) {
    GameObject* b = GameObject::Create("colour " + std::to_string(i));
    b->AddComponent<UiImage>();
    buttons.push_back(b);
  }
  roster->ShowColorSwatches(buttons);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(buttons[i]->GetComponent<UiImage>()->sprite, V(4).vehicleColorsSprites[i]);
  EXPECT_EQ(buttons[7]->GetComponent<UiImage>()->sprite, nullptr) << "exactly seven are filled";
}

TEST_F(VehicleManagerTest, ASecondRosterInTheSceneDestroysItself) {
  Load(false);
  // Held through a Ref, which turns false once its object is destroyed, so the check after the
  // frame is valid where a raw pointer would dangle.
  Ref<GameObject> second = GameObject::Create("roster 2");
  second->AddComponent<VehicleManager>();
  Engine::Get().Frame(1.0f / 60.0f);
  EXPECT_FALSE(second);
  EXPECT_EQ(VehicleManager::Instance().get(), roster);
}

}  // namespace
