#pragma once
// What every boss does to the world outside it: turns the camera, sends the ship out after the kill and wins
// the level through the game controller.

namespace gs {
class GameObject;
class NavAgent;
}  // namespace gs

namespace bosses {

// Camera boss state 0 (fly to the boss), 1 (back over the ship) or 2 (to the boss at its death).
void cameraState(int state);
// The fly-out leaves on the side of x. Through the game controller's ship, so a ship that is dead at the
// kill still takes its exit when the win brings it back.
void exitOnSideOf(float x);
void winLevel();
// The end of a walking boss at its kill: its agent stopped and switched off where it fell, and the death
// staged by the entry and death component on `root`.
void fallAndDie(gs::NavAgent* agent, gs::GameObject& root);

}  // namespace bosses
