/*
 * Builds each shared UI material once, on first use, with depth test and depth writes set to 0.
 */
#include "platform/ui/UiMaterials.h"

namespace gs {

namespace {
Material flat(const char* shader) {
    Material m(shader);
    m.setFloat("_ZTest", 0);
    m.setFloat("_ZWrite", 0);
    return m;
}
}  // namespace

const Material& uiImageMaterial() {
    static const Material m = flat("Sprite");
    return m;
}

const Material& uiTextMaterial() {
    static const Material m = flat("Text");
    return m;
}

}  // namespace gs
