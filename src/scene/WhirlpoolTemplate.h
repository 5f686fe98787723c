#pragma once
// The whirlpool of whirlpool levels and the wormhole the camera shows as a level is chosen.

namespace gs {
class GameObject;
class World;
}  // namespace gs
class CameraMovement;
class GameController;

namespace scene {

// Where the whirlpool turns, well off the ship's start at the arena's centre, and how far it pulls.
inline constexpr float kWhirlpoolX = 95, kWhirlpoolZ = -25;
inline constexpr float kWhirlpoolRadius = 45;

// "Remolino", hidden until a level brings it in, tagged "Remolino": a trigger volume that pulls ships, shots
// and the ship, its centre "BlackHole" (named and tagged so) that swallows them and judges mission 1, and a
// turning neon swirl with a dark core and particles spiralling in. Handed to the game controller as its
// `agujero`.
gs::GameObject* buildWhirlpool(gs::World& world, GameController& gc);

// A tunnel of rings that rushes at the camera, turning, with a spray of particles: built under `camera` and
// handed to its rig as `WormHole` and `agujero`.
void buildWormhole(gs::GameObject& camera, CameraMovement& rig);

}  // namespace scene
