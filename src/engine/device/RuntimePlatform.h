#pragma once
// The platform the game runs on: the game only tells the two phone systems apart (for store
// addresses); everything else is the desktop.
namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Desktop };

const char* RuntimePlatformName(RuntimePlatform platform);

}  // namespace engine
