#include "effects/PerlinNoisePlane.h"

GS_METHODS(PerlinNoisePlane, GS_METHOD(ChangeState))
