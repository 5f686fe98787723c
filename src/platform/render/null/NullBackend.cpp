/*
 * Tallies draws and blits per frame without drawing, and lends temporary render textures from a
 * pool that reuses free ones.
 */
#include "platform/render/null/NullBackend.h"

#include "platform/render/DrawList.h"

namespace gs {

void NullBackend::beginFrame(int, int) {
    stats_ = {};
}

void NullBackend::drawView(const CameraView&, const DrawList& list) {
    ++stats_.cameras;
    for (uint32_t i : list.order()) {
        const Batch& b = list.batch(i);
        ++stats_.drawCalls;
        ++stats_.batches;
        stats_.instances += int(b.instances.size());
        stats_.vertices += int(b.vertices.size());
    }
}

RenderTexture* NullBackend::acquireTemporary(int width, int height, RenderTextureFormat format) {
    // Downgrading before the search lets a repeated half-float request match the RGBA8 texture
    // pooled for the first.
    if (!halfFloat_) format = RenderTextureFormat::RGBA8;
    for (RenderTexture& rt : pool_)
        if (!rt.inUse && rt.width() == width && rt.height() == height && rt.format() == format) {
            rt.inUse = true;
            return &rt;
        }
    // The list never moves its elements, so pointers already lent out survive this growth.
    RenderTexture& rt = pool_.emplace_back(width, height, format);
    rt.inUse = true;
    return &rt;
}

void NullBackend::releaseTemporary(RenderTexture* rt) {
    // The texture stays pooled for the next matching request; null is ignored.
    if (rt) rt->inUse = false;
}

void NullBackend::blit(RenderTexture&, RenderTexture&, const Material*, int) {
    ++stats_.blits;
}

}  // namespace gs
