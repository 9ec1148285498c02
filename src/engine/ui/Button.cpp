/*
 * Keeps named click callbacks in onClick and runs them in order. Bind appends and returns the
 * button for chaining, HasBinding searches the same list, and OnPointerClick works on a copy of
 * it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

namespace engine {

Button& Button::Bind(std::string handler, std::function<void()> call) {
  onClick.push_back({std::move(handler), std::nullopt, std::move(call)});
  return *this;
}

Button& Button::Bind(std::string handler, int argument, std::function<void()> call) {
  onClick.push_back({std::move(handler), argument, std::move(call)});
  return *this;
}

// With no argument given, the name alone decides; given 7, a binding without an argument does not
// match.
bool Button::HasBinding(std::string_view handler, std::optional<int> argument) const {
  for (const ClickBinding& b : onClick)
    if (b.handler == handler && (!argument || b.argument == argument)) return true;
  return false;
}

UiImage* Button::image() const {
  // The cast yields null both for an unset graphic and for one of another type.
  if (auto* img = dynamic_cast<UiImage*>(targetGraphic.get())) return img;
  return gameObject()->GetComponent<UiImage>();
}

void Button::OnPointerClick(const PointerEventData&) {
  // A handler may rebind or destroy this button: run the bindings as they were.
  std::vector<ClickBinding> calls = onClick;
  for (const ClickBinding& b : calls)
    if (b.call) b.call();
}

}  // namespace engine
