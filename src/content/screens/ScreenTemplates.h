#pragma once
// The screen templates: each builds one screen (hidden) under the screens canvas, with its
// GameScreen, its handler and the handler's scene references, in the game's visual language
// (content/ui). The screen manager creates every screen once from these at start-up.
#include <vector>

#include "game/screens/Screens.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The canvas the screens live on: a screen-space overlay laid out on the 1280 x 720 reference.
engine::GameObject* BuildScreensCanvas(engine::Transform* parent);
// The frame-rate readout: a canvas of its own over every screen, kept across scene loads.
engine::GameObject* BuildFrameRateReadout();

engine::GameObject* BuildSplashScreen(engine::Transform* canvas);
engine::GameObject* BuildLoadingScreen(engine::Transform* canvas);
engine::GameObject* BuildMainScreen(engine::Transform* canvas);
engine::GameObject* BuildGarageScreen(engine::Transform* canvas);
engine::GameObject* BuildSettingsScreen(engine::Transform* canvas);
engine::GameObject* BuildAboutUsScreen(engine::Transform* canvas);
engine::GameObject* BuildQuitGameScreen(engine::Transform* canvas);

// The screen manager's list, in drawing order: the screens shown alone first, then the
// overlays that open over them. Screens built by later work slot into their place here.
std::vector<game::Screens> GameScreensList();

}  // namespace content
