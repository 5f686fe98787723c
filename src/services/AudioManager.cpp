#include "services/AudioManager.h"

GS_METHODS(AudioManager, GS_METHOD(PlayExplosionNaveOnShoot), GS_METHOD(PlayDiamanteOnShoot),
           GS_METHOD(PlayExplosion))
