#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  if (!rect_) rect_ = RectOf(gameObject());
  return rect_.get();
}

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

// The walks find an object's graphics in the UI's own table, not by searching components.
void Graphic::OnEnable() { Engine::Get().Service<UiSystem>().AddGraphic(this); }

void Graphic::OnDisable() {
  if (auto* ui = Engine::Get().FindService<UiSystem>()) ui->RemoveGraphic(this);
}

}  // namespace engine
