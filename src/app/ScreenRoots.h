#pragma once
// ScreenRoots: where automation looks for a screen's buttons, by the name a script uses: a
// screen registered with the screen manager (its GameScreens name, "MainScreen"), or the
// play scene's driving-controls canvas ("DrivingControls") and minimap canvas ("MiniMap").
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace app {

inline constexpr const char* kDrivingControlsRoot = "DrivingControls";
inline constexpr const char* kMiniMapRoot = "MiniMap";

// The root object, or nullptr with the reason in whyNot.
engine::GameObject* FindScreenRoot(const std::string& name, std::string& whyNot);

// The screens showing now, by name, in drawing order; null without a screen manager.
nlohmann::json ShowingScreens();

}  // namespace app
