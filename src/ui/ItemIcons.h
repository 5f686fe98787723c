#pragma once
// The icons of the nine items and of the empty slot, drawn by code.

#include <vector>

#include "platform/render/Sprite.h"

namespace ui {

// Icon k (an item id, or ItemTable::kEmptySlot): a light glyph on a dark disc, transparent outside the disc,
// so a button's colour tints the glyph and its round shape shows.
std::vector<gs::Sprite> drawItemIcons(int size = 96);

}  // namespace ui
