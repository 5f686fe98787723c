#pragma once
// The speed level's warning ring around the ship and the cornered detector that rides with it.

namespace gs {
class World;
}
class GameController;

namespace scene {

// Builds them for the game controller's ship: "Velocidad", the speed object (`speedController`, hidden until
// a speed level shows it), and "Acorralar", the detector.
void buildSpeedObjects(gs::World& world, GameController& gc);

}  // namespace scene
