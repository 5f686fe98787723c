#pragma once
// The game's music and sound effects, all made by the synthesizer, and the audio object that plays them.

#include <vector>

#include "platform/audio/AudioClip.h"

namespace gs {
class World;
}  // namespace gs

class AudioManager;

namespace scene {

// The six background tracks: 0 main menu, 1 menus, 2 level, 3 boss level, 4 game over, 5 level won.
inline constexpr int kMusicTracks = 6;

// A track, rendered the first time it is asked for and kept for the rest of the run.
gs::ClipRef musicTrack(int id);

// The effect tables, each rendered once for the run.
struct EffectTables {
    std::vector<gs::ClipRef> shots;       // by weapon 0 to 6, then the bosses' charge and shot
    std::vector<gs::ClipRef> explosions;  // 0 an enemy ship, 5 the player's ship, ...
    std::vector<gs::ClipRef> gems;
    std::vector<gs::ClipRef> specials;  // 3 a click, 4 a refused click, 10 a change of track, ...
    std::vector<gs::ClipRef> items;     // 0 the shield going up, 1 coming down
    gs::ClipRef vortex;
};
const EffectTables& effectTables();

// The mixer's snapshots for the menus and for play.
inline constexpr const char* kMenuSnapshot = "Menus";
inline constexpr const char* kPlaySnapshot = "Play";

// The object named "AudioManager" with its seven sources, its tables and the mixer's snapshots; the
// main menu's track plays from the load on.
AudioManager* buildAudio(gs::World& world);

}  // namespace scene
