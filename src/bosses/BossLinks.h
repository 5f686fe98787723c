#pragma once
// What every boss reaches outside itself: the player ship it hunts, the camera it turns, and the game
// controller its death wins the level through.

#include <glm/glm.hpp>

namespace gs {
class GameObject;
}
class CameraMovement;
class GameController;

namespace bosses {

GameController* gameController();
// The ship in play, or none (between a death and the revival).
gs::GameObject* playerShip();
// The ship's position, when there is a ship in play.
bool playerPosition(glm::vec3& out);
// Camera boss state 0 (fly to the boss), 1 (back over the ship) or 2 (to the boss at its death).
void cameraState(int state);
// The fly-out leaves on the side of x. Through the game controller's ship, so a ship that is dead at the
// kill still takes its exit when the win brings it back.
void exitOnSideOf(float x);
void winLevel();

}  // namespace bosses
