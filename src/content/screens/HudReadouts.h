#pragma once
// The gameplay HUD's readouts built beside BuildGamePlayScreen: the speed and gear over the
// pedals, the level's banner at the top centre, and the level line of the pause card.
#include <string>

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace content {

// On the gameplay screen `screen`, under `root`.
void BuildHudReadouts(engine::GameObject* screen, engine::Transform* root);
// On the pause screen, a line under the card's title; `card` is the card's transform.
void BuildPausedLevelLine(engine::GameObject* screen, engine::Transform* card);
// The failed card's naming and the ring on the struck obstacle, on the failed screen.
void BuildStruckObstacleCard(engine::GameObject* screen, engine::Transform* card, engine::Text* hint);
// The course file's name of level 1..96, empty for any other number.
std::string CourseName(int level);

}  // namespace content
