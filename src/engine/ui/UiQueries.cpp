/*
 * Finds buttons by their binding and tells whether a component shows and whether a press would
 * reach it. FindButtons searches down the tree, while IsShowing climbs from a component through
 * its canvases. IsCovered asks UiInput for the control at the button's centre, so it follows the
 * same path as a real press.
 */
#include "engine/ui/UiQueries.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

static void Collect(const GameObject& go, std::string_view handler, std::optional<int> argument,
                    std::vector<Button*>& out) {
  for (Button* b : go.GetComponents<Button>())
    if (b->HasBinding(handler, argument)) out.push_back(b);
  // Only liveness is tested, so buttons on inactive objects are found as well.
  for (Transform* c : go.transform().children())
    if (c->gameObject()->IsAlive()) Collect(*c->gameObject(), handler, argument, out);
}

std::vector<Button*> FindButtons(const GameObject* root, std::string_view handler, std::optional<int> argument) {
  std::vector<Button*> out;
  if (root && root->IsAlive()) Collect(*root, handler, argument, out);
  return out;
}

Button* FindButton(const GameObject* root, std::string_view handler, std::optional<int> argument) {
  std::vector<Button*> all = FindButtons(root, handler, argument);
  return all.empty() ? nullptr : all.front();
}

glm::vec2 WindowCenter(const RectTransform& rect) {
  UiSystem& ui = Engine::Get().Service<UiSystem>();
  // Without a layout first, a change made earlier in the frame could leave the rectangle at its
  // old place.
  ui.Layout();
  glm::vec3 c = rect.WorldCenter();
  return ui.WorldToWindow({c.x, c.y});
}

bool IsShowing(const Component* component) {
  if (!component || !component->IsAlive()) return false;
  const GameObject* go = component->gameObject();
  if (!go->activeInHierarchy()) return false;
  if (auto* b = dynamic_cast<const Behaviour*>(component); b && !b->enabled()) return false;
  bool underCanvas = false;
  for (const Transform* t = &go->transform(); t; t = t->parent()) {
    if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) {
      // One disabled canvas anywhere above hides the component, even when a nearer one is enabled.
      if (!c->enabled()) return false;
      underCanvas = true;
    }
  }
  return underCanvas;
}

bool IsCovered(Button* button) {
  // A button that is gone or has no rectangle can't be pressed, so it counts as covered.
  if (!button || !button->IsAlive()) return true;
  RectTransform* rt = RectOf(button->gameObject());
  if (!rt) return true;
  return Engine::Get().Service<UiInput>().ControlAt(WindowCenter(*rt)) != button;
}

}  // namespace engine
