/*
 * Registers a component with an empty method list; it adds no behaviour.
 */
#include "player/Disparos2.h"

GS_METHODS(Disparos2)
