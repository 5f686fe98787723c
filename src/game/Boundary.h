#pragma once
// The play-area limits on the x-z plane.

// Set on the things that must stay inside the arena: the player ship, its helpers, the camera, bosses.
struct Boundary {
    float xMin = -175, xMax = 175, zMin = -75, zMax = 75;
};
