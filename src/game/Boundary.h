#pragma once
// The play-area limits on the x-z plane, set on the objects that must stay inside them.

struct Boundary {
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
};
