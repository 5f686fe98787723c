#pragma once
// Lists of registered components where each item knows its own index, for O(1) add and remove.

#include <vector>

namespace gs {

// Adds item at the end and records its index; an item already listed stays where it is.
template <typename T, typename SlotOf>
void slotAppend(std::vector<T*>& list, T& item, SlotOf slotOf) {
    int& slot = slotOf(item);
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(&item);
}

// Removes item by moving the last entry into its place (order is not kept); a no-op when not listed.
template <typename T, typename SlotOf>
void slotSwapRemove(std::vector<T*>& list, T& item, SlotOf slotOf) {
    int& slot = slotOf(item);
    if (slot < 0) return;
    T* last = list.back();
    list[slot] = last;
    slotOf(*last) = slot;
    list.pop_back();
    slot = -1;
}

}  // namespace gs
