#pragma once
// Key: the keyboard keys the engine knows, by their place on a US layout. Backends map their
// own codes onto these; scripts and tests name them ("Up", "Space", "A").
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Up,
  Down,
  Left,
  Right,
  Space,
  Escape,
  Return,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "Up", "Down", "Left", "Right", "Space", "Escape", "Return", "Backspace", "Tab",
// "LeftShift" ..., "F1".."F12", a letter ("a" or "A") or a digit. Case does not matter.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace engine
