#pragma once
// Named object layers, used by raycast masks.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace gs {

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = ~0u;

// The game's table of layer names, shared by every scene. Layer 0 is "Default"; the rest are unnamed until
// the game names them.
struct Layers {
    // The index of the named layer, or -1 if no layer has that name.
    static int nameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed layer or an index out of range.
    static const std::string& layerToName(int layer);
    // Names a layer (an empty name frees it); false for an index out of range or a name another layer has.
    static bool setName(int layer, std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t mask(std::initializer_list<std::string_view> names);
    // Back to just "Default", for tests.
    static void reset();
};

}  // namespace gs
