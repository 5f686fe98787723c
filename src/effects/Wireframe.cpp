/*
 * Names no methods for Wireframe, whose camera callbacks have empty bodies.
 */
#include "effects/Wireframe.h"

GS_METHODS(Wireframe)
