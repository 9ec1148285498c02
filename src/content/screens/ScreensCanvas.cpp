#include "content/screens/ScreenTemplates.h"

#include "content/ui/Style.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

namespace content {

engine::GameObject* BuildScreensCanvas(engine::Transform* parent) {
  engine::GameObject* canvas = engine::CreateCanvas("ScreensCanvas", parent, /*sortingOrder=*/10,
                                                    {ui::style::kReferenceWidth, ui::style::kReferenceHeight});
  // Landscape screens of other shapes keep the layout between fitting the width and the height.
  canvas->GetComponent<engine::Canvas>()->matchWidthOrHeight = 0.5f;
  return canvas;
}

}  // namespace content
