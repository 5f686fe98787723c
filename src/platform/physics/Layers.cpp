/*
 * Holds the table of layer names, built on first use, and answers lookups by scanning it. setName
 * refuses a name another layer holds, so a non-empty name leads to a single index and mask can
 * give it one bit.
 */
#include "platform/physics/Layers.h"

#include <array>

namespace gs {

namespace {
std::array<std::string, kLayerCount>& names() {
    static std::array<std::string, kLayerCount> table = [] {
        std::array<std::string, kLayerCount> t;
        t[0] = "Default";
        return t;
    }();
    return table;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, which an empty query would otherwise match.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names()[i] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? names()[layer] : none;
}

bool Layers::setName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) return false;
    const int holder = nameToLayer(name);
    if (holder >= 0 && holder != layer) return false;
    names()[layer] = std::string(name);
    return true;
}

uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
    // Names at layers 0 and 3 give 1 | 8 = 9.
    uint32_t m = 0;
    for (std::string_view n : list)
        if (const int l = nameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

void Layers::reset() {
    for (auto& n : names()) n.clear();
    names()[0] = "Default";
}

}  // namespace gs
