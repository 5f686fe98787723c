#pragma once
// A backend that draws nothing but lets a camera's image effects run, keeping every blit of the last frame
// with the material as it stood then, so effects can be checked pass by pass without GL.

#include <optional>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/null/NullBackend.h"

namespace gs::test {

class BlitRecorder : public NullBackend {
  public:
    struct Blit {
        const RenderTexture* src;  // null, as dst, for the camera's place in the frame
        const RenderTexture* dst;
        int pass;  // -1: a plain copy
        std::optional<Material> material;
        int srcWidth, srcHeight, dstWidth, dstHeight;
        RenderTextureFormat dstFormat;

        const RenderTexture* input(const char* name) const {
            return material ? material->renderTexture(name) : nullptr;
        }
        glm::vec4 vector(const char* name) const {
            return material ? material->getVector(name) : glm::vec4(0);
        }
        float number(const char* name) const { return material ? material->getFloat(name) : 0; }
    };

    // The image effects run as on a device that draws.
    bool drawsPixels() const override { return true; }
    void beginFrame(int width, int height) override {
        NullBackend::beginFrame(width, height);
        blits.clear();
    }
    RenderTexture* acquireTemporary(int width, int height, RenderTextureFormat format) override {
        ++inUse;
        return NullBackend::acquireTemporary(width, height, format);
    }
    void releaseTemporary(RenderTexture* rt) override {
        if (rt) --inUse;
        NullBackend::releaseTemporary(rt);
    }
    void blit(RenderTexture& src, RenderTexture& dst, const Material* material, int pass) override {
        NullBackend::blit(src, dst, material, pass);
        blits.push_back({src.isFrame ? nullptr : &src, dst.isFrame ? nullptr : &dst, material ? pass : -1,
                         material ? std::optional<Material>(*material) : std::nullopt, src.width(),
                         src.height(), dst.width(), dst.height(), dst.format()});
    }

    std::vector<int> passes() const {
        std::vector<int> p;
        for (const Blit& b : blits) p.push_back(b.pass);
        return p;
    }

    std::vector<Blit> blits;
    int inUse = 0;  // temporaries taken and not given back
};

}  // namespace gs::test
