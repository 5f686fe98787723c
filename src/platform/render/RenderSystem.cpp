/*
 * Runs a frame from start to end: enabled cameras and active overlays become one list of passes
 * sorted by depth, and each pass fills the shared view_ and list_ before the backend draws them.
 * Cameras gather lights and renderers from the registries and may route their picture through
 * image effects; overlays build their own view and list. The backend in use is published in a
 * file-level pointer at the start of render, which is how the static texture and blit calls at the
 * end reach it. Registries hold plain pointers, so whatever is added must be removed before it
 * dies.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/null/NullBackend.h"

namespace gs {

namespace {
// Set at the start of each drawn frame and left set afterwards, so temporaries and blits outside
// render go to the backend that drew last.
RenderBackend* g_active = nullptr;

template <typename T>
void eraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

RenderBackend* RenderSystem::activeBackend() {
    return g_active;
}

RenderSystem::RenderSystem() : owned_(std::make_unique<NullBackend>()), backend_(owned_.get()) {}
RenderSystem::~RenderSystem() {
    // Another system may have rendered since, so the pointer is cleared only if it is still this
    // one's backend. This runs before owned_ is destroyed.
    if (g_active == backend_) g_active = nullptr;
}

void RenderSystem::setBackend(RenderBackend* backend) {
    // Null falls back to whatever owned_ holds: the null backend, or the last one adopted.
    backend_ = backend ? backend : owned_.get();
}
void RenderSystem::adoptBackend(std::unique_ptr<RenderBackend> backend) {
    owned_ = std::move(backend);
    backend_ = owned_.get();
}

void RenderSystem::addCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderSystem::removeCamera(Camera* c) {
    eraseValue(cameras_, c);
}
void RenderSystem::addLight(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void RenderSystem::removeLight(Light* l) {
    eraseValue(lights_, l);
}
void RenderSystem::addOverlay(RenderOverlay* o) {
    if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}
void RenderSystem::removeOverlay(RenderOverlay* o) {
    eraseValue(overlays_, o);
}

void RenderSystem::addRenderer(Renderer* r) {
    // The index doubles as the membership mark: -1 means unregistered, so adding twice does
    // nothing, without a search of the vector.
    if (r->registryIndex >= 0) return;
    r->registryIndex = int(renderers_.size());
    renderers_.push_back(r);
}

void RenderSystem::removeRenderer(Renderer* r) {
    const int i = r->registryIndex;
    if (i < 0 || i >= int(renderers_.size()) || renderers_[i] != r) return;
    // Pools switch thousands of renderers on and off: swap-remove keeps it O(1).
    renderers_[i] = renderers_.back();
    // The moved renderer must learn its new slot: removing A from [A, B, C] leaves [C, B] with C
    // at 0. When r is itself the last entry this line writes to r, so the reset to -1 has to come
    // after it. Removal therefore changes the order in which renderers are collected.
    renderers_[i]->registryIndex = i;
    renderers_.pop_back();
    r->registryIndex = -1;
}

// The first enabled camera carrying the tag wins; failing that, the first enabled one in
// registration order, and null if none is enabled.
Camera* RenderSystem::mainCamera() const {
    static const Name kMainCamera("MainCamera");
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->compareTag(kMainCamera)) return c;
        if (!first) first = c;
    }
    return first;
}

void RenderSystem::fillLights(CameraView& view) const {
    auto& order = lightOrder_;
    order.clear();
    for (int i = 0; i < int(lights_.size()); ++i)
        if (lights_[i]->isActiveAndEnabled())
            order.emplace_back(glm::length(lights_[i]->transform().position() - view.position), i);
    // Pairs sort by distance to the camera and then by registry index, so equally distant lights
    // keep a fixed order. With 11 enabled lights the nearest 8 are kept and the rest are left out
    // of this view.
    std::sort(order.begin(), order.end());
    view.lightCount = std::min<int>(kMaxLights, int(order.size()));
    for (int k = 0; k < view.lightCount; ++k) {
        const Light& l = *lights_[order[k].second];
        view.lights[k] = {l.transform().position(), std::max(1e-3f, l.range),
                          glm::vec3(l.color) * l.intensity};
    }
    view.ambient = RenderSettings::ambientLight;
}

void RenderSystem::collectScene(const CameraView& view, DrawList& list) {
    for (Renderer* r : renderers_) {
        if (r->underCanvas() || !r->isActiveAndEnabled()) continue;
        // Bit n of the mask stands for layer n: mask 0x20 shifted by layer 5 gives 1 and draws, by
        // layer 4 gives 2 and is skipped.
        if (!((view.cullingMask >> r->gameObject()->layer()) & 1u)) continue;
        r->collect(list, view);
    }
    GL::runCallbacks(view, list);
}

void RenderSystem::drawCamera(Camera& camera) {
    view_ = CameraView{};
    camera.fillView(view_);
    fillLights(view_);
    list_.begin(false);
    collectScene(view_, list_);
    list_.finish();

    effects_.clear();
    for (const auto& c : camera.gameObject()->components())
        if (auto* e = dynamic_cast<ImageEffect*>(c.get()); e && c->isActiveAndEnabled())
            effects_.push_back(e);
    // With no effects left, the test below holds for the empty list, so a backend without pixels
    // takes the direct path and needs no temporaries.
    if (!backend_->drawsPixels()) effects_.clear();
    const glm::ivec4 vp = view_.viewport;
    RenderTexture frame(vp.z, vp.w, RenderTextureFormat::RGBA8);
    frame.isFrame = true;
    frame.viewportX = vp.x;
    frame.viewportY = vp.y;
    if (std::all_of(effects_.begin(), effects_.end(), [](ImageEffect* e) { return e->worksInPlace(); })) {
        view_.target = nullptr;
        backend_->drawView(view_, list_);
        for (ImageEffect* e : effects_) e->onRenderImage(frame, frame);
        return;
    }
    // At least one effect is present here, as an empty list has already returned. For effects A
    // and B, the scene goes to T1, A reads T1 and writes T2, and B reads T2 and writes the frame.
    RenderTexture* src = backend_->acquireTemporary(vp.z, vp.w, RenderTextureFormat::RGBA16F);
    CameraView offscreen = view_;
    // The temporary is only as large as the viewport, so drawing starts at its corner; the offset
    // is applied later through frame.
    offscreen.viewport = {0, 0, vp.z, vp.w};
    offscreen.target = src;
    backend_->drawView(offscreen, list_);
    for (size_t i = 0; i < effects_.size(); ++i) {
        const bool last = i + 1 == effects_.size();
        RenderTexture* dst =
            last ? &frame : backend_->acquireTemporary(vp.z, vp.w, RenderTextureFormat::RGBA16F);
        effects_[i]->onRenderImage(*src, *dst);
        // The source can go back only once its effect has read it. After the last effect src
        // becomes &frame, which is never released because the loop ends there.
        backend_->releaseTemporary(src);
        src = dst;
    }
}

void RenderSystem::render(World& world) {
    if (!drawing_) return;
    g_active = backend_;
    backend_->beginFrame(Screen::width, Screen::height);
    passes_.clear();
    for (int i = 0; i < int(cameras_.size()); ++i)
        if (cameras_[i]->isActiveAndEnabled()) passes_.emplace_back(cameras_[i]->depth, i);
    // Overlays are stored as -1 - i so the sign tells the kinds apart: overlay 0 becomes -1 and
    // overlay 2 becomes -3, and the same formula turns them back.
    for (int i = 0; i < int(overlays_.size()); ++i)
        if (overlays_[i]->overlayActive()) passes_.emplace_back(overlays_[i]->overlayDepth(), -1 - i);
    // Only depth is compared, and stability settles ties: cameras come before overlays of equal
    // depth, and each kind keeps its registration order.
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (passes_.empty()) {
        // No camera: the frame is cleared to black, so a screenshot still shows something defined.
        view_ = CameraView{};
        view_.viewport = {0, 0, Screen::width, Screen::height};
        list_.begin(false);
        list_.finish();
        backend_->drawView(view_, list_);
    }
    for (const auto& [depth, index] : passes_) {
        if (index >= 0) {
            drawCamera(*cameras_[index]);
            continue;
        }
        view_ = CameraView{};
        view_.viewport = {0, 0, Screen::width, Screen::height};
        // Keeps the colour already drawn by earlier passes, so the overlay lands on top of them.
        view_.clear = ClearFlags::DepthOnly;
        list_.begin(true);
        overlays_[-1 - index]->buildOverlay(view_, list_);
        list_.finish();
        backend_->drawView(view_, list_);
    }
    backend_->endFrame();
}

RenderTexture* RenderTexture::getTemporary(int width, int height, RenderTextureFormat format) {
    // Handed out when no backend has been active yet, so callers get a valid object rather than
    // null.
    static RenderTexture none(1, 1, RenderTextureFormat::RGBA8);
    RenderBackend* b = RenderSystem::activeBackend();
    return b ? b->acquireTemporary(std::max(1, width), std::max(1, height), format) : &none;
}

void RenderTexture::releaseTemporary(RenderTexture* rt) {
    if (RenderBackend* b = RenderSystem::activeBackend(); b && rt) b->releaseTemporary(rt);
}

void Graphics::blit(RenderTexture& src, RenderTexture& dst, const Material* material, int pass) {
    if (RenderBackend* b = RenderSystem::activeBackend()) b->blit(src, dst, material, pass);
}

}  // namespace gs
