#pragma once
// The neon grid under the arena and the menus, on the object tagged "PN".

#include "platform/core/Component.h"

// For now it keeps the state the screens and effects set; the mesh and its ripples come with the grid.
class PerlinNoisePlane : public gs::Component {
    GS_COMPONENT(PerlinNoisePlane, gs::Component)
public:
    int state = 0;
    // Also received as the message "ChangeState" sent to the object tagged "PN".
    void ChangeState(int i) { state = i; }
};
