/*
 * Gives the component an empty method table, with nothing to invoke by name.
 */
#include "player/MinaPlayer.h"

GS_METHODS(MinaPlayer)
