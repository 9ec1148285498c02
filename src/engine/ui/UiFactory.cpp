/*
 * Builds UI objects in layers. A RectDef holds the placement, CreateRect makes an object and
 * applies it, and the image, text, button and slider makers add their components on top. The
 * component makers return the component, not its object, so the caller can go on setting its
 * fields.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

RectDef RectAt(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  RectDef d;
  d.anchorMin = d.anchorMax = d.pivot = anchor;
  d.position = {position, 0.0f};
  d.size = size;
  return d;
}

RectDef RectCentered(glm::vec2 size, glm::vec2 position) { return RectAt(glm::vec2(0.5f), position, size); }

RectDef RectFill(float inset) {
  RectDef d;
  d.anchorMin = glm::vec2(0.0f);
  d.anchorMax = glm::vec2(1.0f);
  // sizeDelta is added to the stretched size, so an inset shrinks it from both sides: an inset of
  // 10 in a parent 300 wide gives 300 - 20 = 280. The default centred pivot and zero position
  // split the loss evenly, 10 at each edge.
  d.size = glm::vec2(-2.0f * inset);
  return d;
}

// The setters write the Transform at once. Setting the position last makes the final write use the
// new anchors and pivot.
void ApplyRect(RectTransform& rect, const RectDef& def) {
  rect.SetAnchors(def.anchorMin, def.anchorMax);
  rect.SetPivot(def.pivot);
  rect.SetSizeDelta(def.size);
  rect.SetAnchoredPosition(def.position);
}

GameObject* CreateCanvas(const std::string& name, Transform* parent, int sortingOrder, glm::vec2 referenceResolution) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->referenceResolution = referenceResolution;
  // Called after the two fields are set, so it runs with the caller's values and not the defaults.
  canvas->Refresh();
  return go;
}

GameObject* CreateRect(const std::string& name, Transform* parent, const RectDef& def) {
  GameObject* go = GameObject::Create(name, parent);
  ApplyRect(*go->AddComponent<RectTransform>(), def);
  return go;
}

UiImage* CreateImage(const std::string& name, Transform* parent, const RectDef& def, const glm::vec4& color,
                     SpritePtr sprite) {
  auto* img = CreateRect(name, parent, def)->AddComponent<UiImage>();
  img->color = color;
  img->sprite = std::move(sprite);
  // The parameter has been moved from by now, so the test must read img->sprite. Without a sprite
  // the image keeps its default type.
  if (img->sprite && img->sprite->sliced()) img->type = ImageType::Sliced;
  return img;
}

Text* CreateText(const std::string& name, Transform* parent, const RectDef& def, const std::string& text,
                 float fontSize, const glm::vec4& color, TextAlignH alignH, TextAlignV alignV, FontId font) {
  auto* t = CreateRect(name, parent, def)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignH = alignH;
  t->alignV = alignV;
  t->font = font;
  return t;
}

Button* CreateButton(const std::string& name, Transform* parent, const RectDef& def, const glm::vec4& color,
                     SpritePtr sprite) {
  UiImage* img = CreateImage(name, parent, def, color, std::move(sprite));
  auto* button = img->gameObject()->AddComponent<Button>();
  button->targetGraphic = img;
  return button;
}

Slider* CreateSlider(const std::string& name, Transform* parent, const RectDef& def, const glm::vec4& background,
                     const glm::vec4& fill, float fillInset) {
  UiImage* bg = CreateImage(name, parent, def, background);
  // The slider measures the pointer along the fill's parent, so the edges of this inset area, not
  // those of the background, stand for 0 and 1.
  GameObject* area = CreateRect("Fill Area", &bg->transform(), RectFill(fillInset));
  UiImage* fillImage = CreateImage("Fill", &area->transform(), RectFill(), fill);
  fillImage->raycastTarget = false;
  auto* slider = bg->gameObject()->AddComponent<Slider>();
  slider->targetGraphic = bg;
  slider->fillRect = RectOf(fillImage->gameObject());
  // RectFill left the fill covering the whole area, while a new slider's value is 0. With fillRect
  // now set, this call shrinks the fill to match.
  slider->UpdateVisuals();
  return slider;
}

}  // namespace engine
