#pragma once
// Every live object of the game: those that survive scene loads, then the active scene's.
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

std::vector<engine::GameObject*> LiveObjects();

}  // namespace app
