#pragma once
// The looks beneath play that the screen manager switches: the plexus shown from the loadout on, and the
// motes of play.

namespace gs {
class GameObject;
class ParticleSystem;
class World;
}  // namespace gs

namespace scene {

// "PlexusMain", inactive: a slowly drifting web of glowing points between the grid and the backdrop,
// joined by faint lines where they come near one another.
gs::GameObject* buildPlexus(gs::World& world);

// "ParticlesInGame": faint motes drifting round the arena, above and below the grid, from the game's start
// until something stops them.
gs::ParticleSystem* buildPlayParticles(gs::World& world);

}  // namespace scene
