/*
 * Each time the object is enabled, a sequence steps through the sheet and then sends "Destruir" to
 * the parent, if there is one.
 */
#include "effects/SpriteGenerator.h"

#include "effects/SpriteSheet.h"
#include "platform/core/GameObject.h"

GS_METHODS(SpriteGenerator)

void SpriteGenerator::onEnable() {
    startSequence(play());
}

void SpriteGenerator::showFrame(int frame) {
    effects::showSheetFrame(*gameObject(), uvAnimationTileX, uvAnimationTileY, frame);
}

gs::Sequence SpriteGenerator::play() {
    for (int f = 0; f < kFrames; ++f) {
        showFrame(f);
        // The pace comes from kFrameSeconds, not framesPerSecond: 24 frames take about 0.58 s.
        co_await gs::waitSeconds(kFrameSeconds);
    }
    if (gs::GameObject* parent = gameObject()->parent()) parent->sendMessage("Destruir");
}

gs::Sequence SpriteGenerator::prueba() {
    for (int f = kFrames - 1; f >= 0; --f) {
        showFrame(f);
        co_await gs::waitSeconds(0.0333f);
    }
}
