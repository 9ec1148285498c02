#pragma once
// UiQueries: what tests and automation scripts ask of the UI, answered the way a player would
// see it.
//
//   Button* play = FindButton(root, "onLevelButtonClick", 7);
//   if (IsShowing(play) && !IsCovered(play)) ui.Tap(WindowCenter(*RectOf(play->gameObject())));
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Button;
class Component;
class GameObject;
class RectTransform;

// Buttons under `root` (itself included, inactive objects too), in drawing order, with a
// binding to that handler (and that argument, when one is given).
std::vector<Button*> FindButtons(const GameObject* root, std::string_view handler,
                                 std::optional<int> argument = std::nullopt);
// The first of them, or nullptr.
Button* FindButton(const GameObject* root, std::string_view handler, std::optional<int> argument = std::nullopt);

// The centre of a rectangle in window pixels (origin top-left, y down).
glm::vec2 WindowCenter(const RectTransform& rect);

// On screen: the object is active in the hierarchy, the component (if a behaviour) enabled,
// and it sits under a root canvas with every canvas on the way switched on.
bool IsShowing(const Component* component);

// Whether a press at the button's centre would reach something else: another control, a
// graphic with no control, or nothing at all.
bool IsCovered(Button* button);

}  // namespace engine
