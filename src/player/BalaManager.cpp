#include "player/BalaManager.h"

GS_METHODS(BalaManager)
