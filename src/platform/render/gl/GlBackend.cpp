/*
 * Draws batches of geometry and full-image effect passes through OpenGL or OpenGL ES into an
 * offscreen frame, which can then be copied to the window or read back. init comes first, with a
 * context current; each frame then runs beginFrame, any number of drawView and blit calls, and
 * endFrame. Impl holds the GL names the free functions share: programs, cached mesh and texture
 * uploads, streaming buffers and pooled targets. GL's own bindings are shared state too, so
 * several helpers rely on what the step before left bound.
 */
#include "platform/render/gl/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/gl/GlShaders.h"

namespace gs {

namespace {

// Whether a shader compiled or a program linked, as `getStatus` reads the `status` of `id`; a failure is
// logged with the driver's own log, which `getLog` reads. Shaders and programs have a pair of readers each.
template <typename GetStatus, typename GetLog>
bool succeeded(GLuint id, GLenum status, GetStatus getStatus, GetLog getLog, const char* failure) {
    // Starting at 0 makes a status query that writes nothing count as a failure.
    GLint ok = 0;
    getStatus(id, status, &ok);
    if (!ok) {
        char logText[2048];
        getLog(id, sizeof logText, nullptr, logText);
        logError(cat(failure, logText));
    }
    return ok;
}

// The first lines of every shader, for the dialect of the context current: the shader sources are one for
// both, and GLSL ES wants a precision stated where desktop GLSL has one by default.
const char* glslHeader() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

// Gives the shader back even when it did not compile; the link that follows then fails, and link
// reports that with 0.
GLuint compile(GLenum type, const char* src) {
    const GLuint s = glCreateShader(type);
    const char* const parts[] = {glslHeader(), src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "GL shader did not compile: ");
    return s;
}

GLuint link(const char* vs, const char* fs, bool retrievable) {
    const GLuint p = glCreateProgram();
    // The hint has to be set before linking, as it takes effect at the next link.
    if (retrievable) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    const GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go when the program does, so no one
    // has to keep their names.
    glDeleteShader(v);
    glDeleteShader(f);
    if (!succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "GL program did not link: ")) {
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Counts on VideoBloom being the last enumerator: a kind added after it would index past the
// arrays sized by this.
constexpr int kShaderKinds = int(ShaderKind::VideoBloom) + 1;
// The lit transparent kind lit at every pixel sits after the kinds, made the first time it is used.
constexpr int kPixelLitSlot = kShaderKinds;

// Uniform locations of one scene program. linkScene fills them by position, so the order here must
// match its list. A name the program does not use gets -1, which the glUniform calls ignore.
struct SceneUniforms {
    GLint viewProj, tex, ambient, cameraPos, lightCount, lightPos, lightColor, glow;
};
// Filled by position in init, like the scene's: a field moved here must move there too.
struct EffectUniforms {
    GLint srcRect, src, bloom, texel, threshold, intensity, spread;
};
struct VideoBloomUniforms {
    GLint srcRect, src, medium, large, texel, param0, param1, param2;
};
// Both counts rest on the named pass having the highest number; blit replaces a pass outside the
// range before it indexes the arrays.
constexpr int kEffectPasses = EffectPass::BlurDown + 1;
constexpr int kVideoBloomPasses = VideoBloomPass::CombineScreen + 1;

}  // namespace

// All the state of the backend that outlives a call, in one struct that the free functions take by
// reference. Names start at 0, which GL's delete calls ignore, so the destructor also works after
// an init that gave up half way.
struct GlBackend::Impl {
    bool present = false;
    // Indexed by ShaderKind, with one more place at the end for kPixelLitSlot.
    GLuint scenes[kShaderKinds + 1] = {};
    SceneUniforms sus[kShaderKinds + 1] = {};
    bool pixelLit = false;
    bool pixelLitTried = false;  // its program is linked once, at its first use, failed or not

    GLuint effects[kEffectPasses] = {};
    EffectUniforms eus[kEffectPasses] = {};
    GLuint videoBlooms[kVideoBloomPasses] = {};
    VideoBloomUniforms vbus[kVideoBloomPasses] = {};
    GLuint black = 0;  // what an unset effect input reads
    // Two vertex arrays: `vao` carries the vertex and instance attributes of scene draws,
    // `effectVao` has none, since effect passes read no buffers.
    GLuint vao = 0, effectVao = 0;
    GLuint dynVbo = 0, dynIbo = 0, instVbo = 0;
    // Bytes allocated in each streaming buffer; they grow and never shrink.
    size_t dynVboSize = 0, dynIboSize = 0, instVboSize = 0;
    // One mesh's uploaded copy: `version` is the mesh version it was made from, `count` its number
    // of indices, and `lastFrame` the frame that last drew it, by which beginFrame lets it go.
    struct MeshBuffers {
        GLuint vbo = 0, ibo = 0;
        GLsizei count = 0;
        uint32_t version = 0;
        uint64_t lastFrame = 0;
    };
    uint64_t frame = 0;
    std::unordered_map<uint32_t, MeshBuffers> meshes;                    // by mesh id
    std::unordered_map<uint32_t, std::pair<GLuint, uint32_t>> textures;  // by texture id: name, version
    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    int width = 0, height = 0;
    // A list and not a vector, because acquireTemporary hands out pointers to its elements and
    // they must stay valid while the pool grows.
    std::list<RenderTexture> pool;
    // Measured at the end of init; once false, acquireTemporary gives RGBA8 targets only.
    bool halfFloat = true;
    std::vector<DrawVertex> meshScratch;
    std::filesystem::path binaryDir;  // where linked programs are kept; empty: compiled at every start
    // Needs both a directory and a driver with at least one binary format; decided once, in init.
    bool binaries = false;            // the driver hands out program binaries
    std::string driver;               // what a kept binary was made by
    GlBackend::ProgramBinaries binaryCounts;
};

namespace {
// A 64-bit FNV-1a hash in hex: the file name of a program's binary.
std::string hashName(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits and the terminator.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
    return name;
}

// A kept binary, or 0 where there is none or the driver refuses it (made by another driver or version, or
// damaged): the caller compiles afresh.
GLuint loadBinary(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    GLenum format = 0;
    // A file is the binary's format followed by the binary itself, so anything no longer than the
    // format holds no program.
    if (bytes.size() <= sizeof format) return 0;
    std::memcpy(&format, bytes.data(), sizeof format);
    const GLuint p = glCreateProgram();
    glProgramBinary(p, format, bytes.data() + sizeof format, GLsizei(bytes.size() - sizeof format));
    GLint ok = 0;
    // A refused binary shows up as a failed link, not as an error from the load call. Nothing is
    // logged, since compiling from source is the normal way on.
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    glDeleteProgram(p);
    return 0;
}

// Writes the program's binary beside the others, through a temporary file so a reader never sees half.
bool storeBinary(GLuint p, const std::filesystem::path& path) {
    GLint length = 0;
    glGetProgramiv(p, GL_PROGRAM_BINARY_LENGTH, &length);
    // A driver that has no binary to give for this program reports length 0, and no file is made.
    if (length <= 0) return false;
    // Room for the format in front and the binary behind it, the layout loadBinary reads.
    std::string bytes(sizeof(GLenum) + size_t(length), '\0');
    GLenum format = 0;
    glGetProgramBinary(p, length, nullptr, &format, bytes.data() + sizeof format);
    std::memcpy(bytes.data(), &format, sizeof format);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path part = path.string() + ".part";
    {
        // The inner block closes the stream before the rename, so the whole file is written out by
        // the time it gets its final name.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), std::streamsize(bytes.size()))) return false;
    }
    std::filesystem::rename(part, path, ec);
    return !ec;
}

// The program of these sources, from its kept binary where there is a good one, else compiled (and kept).
GLuint linkProgram(GlBackend::Impl& m, const std::string& vs, const std::string& fs) {
    if (!m.binaries) return link(vs.c_str(), fs.c_str(), false);
    // The name covers the driver and both sources, so a changed shader or an updated driver looks
    // for another file and never finds the old one. The zero bytes keep the parts apart: without
    // them "ab" and "c" would hash like "a" and "bc".
    const std::filesystem::path path = m.binaryDir / (hashName(m.driver + '\0' + vs + '\0' + fs) + ".bin");
    // When the file is there but refused, the code below compiles the program and stores it under
    // the same name, replacing the bad file.
    if (const GLuint p = loadBinary(path)) {
        ++m.binaryCounts.loaded;
        return p;
    }
    const GLuint p = link(vs.c_str(), fs.c_str(), true);
    // Counts only programs really written. A failed store is no error: the program works, and the
    // next start compiles it again.
    if (p && storeBinary(p, path)) ++m.binaryCounts.stored;
    return p;
}
}  // namespace

GlBackend::GlBackend(bool presentToWindow) : impl_(std::make_unique<Impl>()) {
    impl_->present = presentToWindow;
}

// Frees GL objects by name, so the context that made them must still be current.
GlBackend::~GlBackend() {
    Impl& m = *impl_;
    for (auto& [id, b] : m.meshes) glDeleteBuffers(1, &b.vbo), glDeleteBuffers(1, &b.ibo);
    for (auto& [id, t] : m.textures) glDeleteTextures(1, &t.first);
    for (RenderTexture& rt : m.pool) {
        glDeleteFramebuffers(1, &rt.framebuffer);
        glDeleteTextures(1, &rt.colorTexture);
    }
    glDeleteFramebuffers(1, &m.frameFbo);
    glDeleteTextures(1, &m.frameColor);
    glDeleteRenderbuffers(1, &m.frameDepth);
    glDeleteBuffers(1, &m.dynVbo), glDeleteBuffers(1, &m.dynIbo), glDeleteBuffers(1, &m.instVbo);
    glDeleteVertexArrays(1, &m.vao), glDeleteVertexArrays(1, &m.effectVao);
    for (GLuint p : m.scenes) glDeleteProgram(p);
    for (GLuint p : m.effects) glDeleteProgram(p);
    for (GLuint p : m.videoBlooms) glDeleteProgram(p);
    glDeleteTextures(1, &m.black);
}

namespace {
// Allocates the storage without filling it and leaves the texture bound to the active unit; init
// uses that to write into it directly. Linear filtering without mipmaps suits a target drawn at
// one level, and clamping keeps a blur at the border from reading the opposite edge.
GLuint makeColorTexture(int w, int h, bool halfFloat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, halfFloat ? GL_RGBA16F : GL_RGBA8, w, h, 0, GL_RGBA,
                 halfFloat ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// A frame buffer drawing into `color`, with a depth buffer of its own; it is left bound.
void makeFramebuffer(GLuint color, int w, int h, GLuint& depth, GLuint& framebuffer) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

// Whether a frame buffer takes an RGBA16F colour target here.
bool drawsIntoHalfFloat() {
    // Tried out on a tiny target, because a context may sample half-float textures and still
    // refuse to draw into them.
    const GLuint t = makeColorTexture(4, 4, true);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Unbound before deletion, so that the next frame buffer bound starts from a known state.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fb);
    glDeleteTextures(1, &t);
    return ok;
}

// The scene program of `kind` into `slot`; the pixel-lit slot lights the lit transparent kind per pixel.
bool linkScene(GlBackend::Impl& m, int slot, int kind) {
    // The defines turn one source into every variant: kind 2 in its own slot starts with "#define
    // KIND 2" and "#define VERTEX_LIT true", while the pixel-lit slot gets false. They are part of
    // the text that is hashed, so each variant has a binary of its own.
    const std::string head = "#define KIND " + std::to_string(kind) + "\n#define VERTEX_LIT " +
                             (slot == kPixelLitSlot ? "false" : "true") + "\n" + glsl::kLighting;
    const GLuint p = m.scenes[slot] = linkProgram(m, head + glsl::kSceneVs, head + glsl::kSceneFs);
    if (!p) return false;
    auto u = [&](const char* n) { return glGetUniformLocation(p, n); };
    // The location of element 0 stands for the whole array, which ViewPrograms uploads in one
    // call.
    m.sus[slot] = {u("uViewProj"),   u("uTex"),         u("uAmbient"),       u("uCameraPos"),
                   u("uLightCount"), u("uLightPos[0]"), u("uLightColor[0]"), u("uGlow")};
    return true;
}
}  // namespace

bool GlBackend::init() {
    Impl& m = *impl_;
    // epoxy gives the version as ten times the major number plus the minor, so 33 is desktop 3.3
    // and 30 is ES 3.0. These match the two versions glslHeader names.
    if (epoxy_gl_version() < (epoxy_is_desktop_gl() ? 33 : 30)) {
        log(cat(epoxy_is_desktop_gl() ? "GL " : "GL ES ", epoxy_gl_version() / 10.0,
                " is below what the shaders need; nothing will be drawn"));
        return false;
    }
    if (!m.binaryDir.empty()) {
        GLint formats = 0;
        if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary"))
            glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        // With no format on offer this stays false, and linkProgram compiles every time as if no
        // directory had been given.
        m.binaries = formats > 0;
        auto text = [](GLenum name) {
            const auto* t = reinterpret_cast<const char*>(glGetString(name));
            // glGetString may return null, from which a std::string must not be built.
            return std::string(t ? t : "");
        };
        // Must be set before the first linkProgram below, since it is part of every file name.
        m.driver = text(GL_VENDOR) + '\0' + text(GL_RENDERER) + '\0' + text(GL_VERSION);
    }
    // Puts the pass number in front of the shared effect code, so each pass is a program of its
    // own. The vertex shader takes no define and is the same text for all of them.
    auto head = [](int pass) { return "#define PASS " + std::to_string(pass) + "\n" + glsl::kEffectCommon; };
    for (int pass = 0; pass < kEffectPasses; ++pass) {
        const GLuint p = m.effects[pass] = linkProgram(m, glsl::kEffectVs, head(pass) + glsl::kEffectFs);
        if (!p) return false;
        auto e = [&](const char* n) { return glGetUniformLocation(p, n); };
        m.eus[pass] = {e("uSrcRect"),   e("uSrc"),       e("uBloom"), e("uTexel"),
                       e("uThreshold"), e("uIntensity"), e("uSpread")};
    }
    for (int pass = 0; pass < kVideoBloomPasses; ++pass) {
        const GLuint p = m.videoBlooms[pass] =
            linkProgram(m, glsl::kEffectVs, head(pass) + glsl::kVideoBloomFs);
        if (!p) return false;
        auto v = [&](const char* n) { return glGetUniformLocation(p, n); };
        m.vbus[pass] = {v("uSrcRect"), v("uSrc"),    v("uMedium"), v("uLarge"),
                        v("uTexel"),   v("uParam0"), v("uParam1"), v("uParam2")};
    }
    // Stops short of kPixelLitSlot, which ViewPrograms::use links when a view first needs it.
    for (int kind = 0; kind < kShaderKinds; ++kind)
        if (!linkScene(m, kind, kind)) return false;
    glGenVertexArrays(1, &m.vao);
    glGenVertexArrays(1, &m.effectVao);
    glGenBuffers(1, &m.dynVbo);
    glGenBuffers(1, &m.dynIbo);
    glGenBuffers(1, &m.instVbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.instVbo);
    // Six vec4 attributes, 4 to 9, cover a DrawInstance: four matrix columns, the colour, then uv
    // scale and offset. The pointers are recorded once in `vao` and stay right, because
    // drawInstanced refills this same buffer and never swaps it for another.
    for (int i = 0; i < 6; ++i) {
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<void*>(sizeof(glm::vec4) * i));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(4 + i, 1);
    }
    glBindVertexArray(0);
    m.black = makeColorTexture(1, 1, false);
    const uint8_t black[4] = {0, 0, 0, 255};
    // Writes to `black`, which makeColorTexture has just left bound.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, black);
    m.halfFloat = drawsIntoHalfFloat();
    return true;
}

// Has to be called before init, which decides whether binaries are used and links nearly all the
// programs.
void GlBackend::keepProgramsIn(const std::filesystem::path& dir) {
    impl_->binaryDir = dir;
}

GlBackend::ProgramBinaries GlBackend::programBinaries() const {
    return impl_->binaryCounts;
}

// Takes effect at the next lit transparent batch. The first one after switching on also links the
// program, so that frame takes longer.
void GlBackend::lightGridPerPixel(bool on) {
    impl_->pixelLit = on;
}

bool GlBackend::supportsHalfFloat() const {
    return impl_->halfFloat;
}

// Clears the counters and makes the frame's size right. It does not clear the picture: each view
// clears its own part in beginView.
void GlBackend::beginFrame(int width, int height) {
    Impl& m = *impl_;
    stats_ = {};
    // Meshes are not told to the backend when they die: buffers unused for a few seconds are let go, and a
    // mesh that comes back is uploaded again.
    if (++m.frame % 300 == 0)
        std::erase_if(m.meshes, [&](auto& entry) {
            // The sweep runs every 300 frames, so a mesh goes 300 to 599 frames after its last
            // draw: one last drawn in frame 10 is 290 old at frame 300 and stays, then goes at
            // frame 600.
            if (m.frame - entry.second.lastFrame < 300) return false;
            glDeleteBuffers(1, &entry.second.vbo);
            glDeleteBuffers(1, &entry.second.ibo);
            return true;
        });
    // A minimised window can report size 0, and a frame buffer needs at least one pixel each way.
    width = std::max(1, width), height = std::max(1, height);
    // The stored size starts at 0 by 0, so the first frame always comes through here and creates
    // the buffers.
    if (width != m.width || height != m.height) {
        glDeleteFramebuffers(1, &m.frameFbo);
        glDeleteTextures(1, &m.frameColor);
        glDeleteRenderbuffers(1, &m.frameDepth);
        m.width = width, m.height = height;
        m.frameColor = makeColorTexture(width, height, false);
        makeFramebuffer(m.frameColor, width, height, m.frameDepth, m.frameFbo);
    }
}

namespace {
void bindTexture(GlBackend::Impl& m, Texture* t);

// Points the view at its target and part of it, and clears what the camera asks to clear.
void beginView(GlBackend::Impl& m, const CameraView& view) {
    RenderTexture* target = view.target;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer : m.frameFbo);
    const glm::ivec4 vp = view.viewport;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport but obeys the scissor, so without this a camera covering half
    // the frame would wipe the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    // glClear also obeys the depth mask: with writes off, the depth buffer would keep its old
    // contents.
    glDepthMask(GL_TRUE);
    if (view.clear == ClearFlags::SolidColor) {
        glClearColor(view.clearColor.x, view.clearColor.y, view.clearColor.z, view.clearColor.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == ClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_CULL_FACE);
}

// The scene programs as one view uses them: each gets the view's camera and lights the first time it is
// used in the view, and switching to the program already in use costs nothing.
class ViewPrograms {
  public:
    // Works out once what every program of the view needs. The view is kept by reference and must
    // outlive this object, and its lightCount must not exceed kMaxLights, the length of both
    // arrays.
    ViewPrograms(GlBackend::Impl& m, const CameraView& view)
        : m_(m), view_(view), viewProj_(view.projection * view.view) {
        for (int i = 0; i < view.lightCount; ++i) {
            // Packs the range into w beside the position, so a light's place and reach travel in
            // one vec4.
            lightPos_[i] = glm::vec4(view.lights[i].position, view.lights[i].range);
            lightColor_[i] = view.lights[i].color;
        }
    }

    // The uniforms of the program now in use.
    const SceneUniforms& use(int kind) {
        // Redirected before the comparison with `current_`, so that two such batches in a row are
        // seen as the same program.
        if (kind == int(ShaderKind::LitTransparent) && m_.pixelLit) {
            if (!m_.pixelLitTried) {
                m_.pixelLitTried = true;
                linkScene(m_, kPixelLitSlot, kind);
            }
            kind = kPixelLitSlot;
        }
        // The caller writes its own uniforms straight after this, so the returned program must be
        // the one in use on every path, this one included.
        if (kind == current_) return m_.sus[current_];
        current_ = kind;
        glUseProgram(m_.scenes[kind]);
        const SceneUniforms& u = m_.sus[kind];
        // Uniform values belong to the program and survive switching away, so a program used again
        // in this view still has its camera and lights.
        if (viewSet_ & (1u << kind)) return u;
        viewSet_ |= 1u << kind;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &viewProj_[0][0]);
        glUniform1i(u.tex, 0);
        glUniform3fv(u.ambient, 1, &view_.ambient[0]);
        glUniform3fv(u.cameraPos, 1, &view_.position[0]);
        glUniform1i(u.lightCount, view_.lightCount);
        if (view_.lightCount > 0) {
            glUniform4fv(u.lightPos, view_.lightCount, &lightPos_[0][0]);
            glUniform3fv(u.lightColor, view_.lightCount, &lightColor_[0][0]);
        }
        return u;
    }

  private:
    GlBackend::Impl& m_;
    const CameraView& view_;
    const glm::mat4 viewProj_;
    glm::vec4 lightPos_[kMaxLights];
    glm::vec3 lightColor_[kMaxLights];
    // One bit per slot, so there can be at most 32. It starts empty for each view, which makes
    // every program take the new camera's values.
    uint32_t viewSet_ = 0;  // programs that have this view's uniforms
    int current_ = -1;
};

// The batch's glow, blending, depth and texture.
void applyBatchState(GlBackend::Impl& m, const Batch& b, const SceneUniforms& u) {
    const BatchKey& k = b.key;
    glUniform1f(u.glow, b.material ? b.material->getFloat("_Glow", 1.6f) : 1.6f);
    if (k.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Colour is weighted by source alpha in both modes: 0.8 at alpha 0.5 over 0.3 gives 0.7
        // when additive and 0.55 when blended. Alpha has its own factors and builds up as
        // coverage: 0.5 over 0.5 gives 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, k.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA,
                            GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (k.depthTest)
        glEnable(GL_DEPTH_TEST), glDepthFunc(GL_LEQUAL);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(k.depthWrite ? GL_TRUE : GL_FALSE);
    const glm::vec2 offset = b.material ? b.material->depthOffset() : glm::vec2(0);
    if (offset.x != 0 || offset.y != 0)
        glEnable(GL_POLYGON_OFFSET_FILL), glPolygonOffset(offset.x, offset.y);
    else
        glDisable(GL_POLYGON_OFFSET_FILL);
    bindTexture(m, b.texture);
}

// A batch's vertices as the draw reads them: the buffer, and how many indices (the index buffer is bound).
struct Geometry {
    GLuint vbo = 0;
    GLsizei count = 0;
};

// A mesh's buffers, kept from frame to frame and uploaded again only when the mesh has changed.
Geometry meshGeometry(GlBackend::Impl& m, const Mesh& mesh) {
    auto& mb = m.meshes[mesh.id()];
    // Marked on every draw, changed or not, since the sweep in beginFrame goes by this alone.
    mb.lastFrame = m.frame;
    if (!mb.vbo || mb.version != mesh.version()) {
        if (!mb.vbo) glGenBuffers(1, &mb.vbo), glGenBuffers(1, &mb.ibo);
        const auto& pos = mesh.vertices();
        m.meshScratch.resize(pos.size());
        // Positions set the vertex count. Shorter normal, uv or colour arrays are filled up with
        // an upward normal, uv 0 and white, so a mesh with positions alone still draws.
        for (size_t i = 0; i < pos.size(); ++i) {
            DrawVertex& v = m.meshScratch[i];
            v.position = pos[i];
            v.normal = i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0, 1, 0);
            v.uv = i < mesh.uvs().size() ? mesh.uvs()[i] : glm::vec2(0);
            v.color = i < mesh.colors().size() ? mesh.colors()[i] : Color(1);
        }
        const auto& idx = mesh.drawableIndices();
        glBindBuffer(GL_ARRAY_BUFFER, mb.vbo);
        glBufferData(GL_ARRAY_BUFFER, m.meshScratch.size() * sizeof(DrawVertex), m.meshScratch.data(),
                     GL_DYNAMIC_DRAW);
        // The element buffer binding is recorded in the bound vertex array, so this function must
        // run while `vao` is bound, as drawView sees to.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mb.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(), GL_DYNAMIC_DRAW);
        mb.count = GLsizei(idx.size());
        mb.version = mesh.version();
    }
    // Bound again here for the usual case where nothing was uploaded.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mb.ibo);
    return {mb.vbo, mb.count};
}

// Generated geometry, streamed into the shared buffers for this one draw.
Geometry streamedGeometry(GlBackend::Impl& m, const Batch& b) {
    const size_t vbytes = b.vertices.size() * sizeof(DrawVertex);
    const size_t ibytes = b.indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, m.dynVbo);
    // Orphan and refill: the driver keeps the old store for draws still in flight.
    if (vbytes > m.dynVboSize) m.dynVboSize = vbytes * 2;
    glBufferData(GL_ARRAY_BUFFER, m.dynVboSize, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, b.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.dynIbo);
    if (ibytes > m.dynIboSize) m.dynIboSize = ibytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m.dynIboSize, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, b.indices.data());
    return {m.dynVbo, GLsizei(b.indices.size())};
}

// Points the per-vertex attributes at `vbo`.
void bindVertices(GLuint vbo) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, GLsizei(sizeof(DrawVertex)),
                              reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(DrawVertex, position));
    attribute(1, 3, offsetof(DrawVertex, normal));
    attribute(2, 2, offsetof(DrawVertex, uv));
    attribute(3, 4, offsetof(DrawVertex, color));
}

// A mesh drawn once for each of the batch's instances.
void drawInstanced(GlBackend::Impl& m, const Batch& b, GLenum prim, GLsizei count, RenderStats& stats) {
    const size_t bytes = b.instances.size() * sizeof(DrawInstance);
    glBindBuffer(GL_ARRAY_BUFFER, m.instVbo);
    if (bytes > m.instVboSize) m.instVboSize = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, m.instVboSize, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, b.instances.data());
    // A generated batch before this one may have switched these arrays off.
    for (int i = 0; i < 6; ++i) glEnableVertexAttribArray(4 + i);
    glDrawElementsInstanced(prim, count, GL_UNSIGNED_INT, nullptr, GLsizei(b.instances.size()));
    stats.instances += int(b.instances.size());
}

// Generated geometry is already in world space: identity model, white tint, plain uvs.
void drawGenerated(const Batch& b, GLenum prim, GLsizei count, RenderStats& stats) {
    // With its array off, an attribute reads the constant set here for every vertex. That lets one
    // vertex shader serve instanced and generated geometry alike: 4 to 7 are the matrix columns, 8
    // the tint, 9 the uv scale and offset.
    for (int i = 0; i < 6; ++i) glDisableVertexAttribArray(4 + i);
    glVertexAttrib4f(4, 1, 0, 0, 0), glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0), glVertexAttrib4f(7, 0, 0, 0, 1);
    glVertexAttrib4f(8, 1, 1, 1, 1), glVertexAttrib4f(9, 1, 1, 0, 0);
    glDrawElements(prim, count, GL_UNSIGNED_INT, nullptr);
    stats.vertices += int(b.vertices.size());
}

void endView() {
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    // The last batch may have left depth writes off, which would stop a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
}
}  // namespace

// The batches come sorted (opaque before blended, the UI in painter's order); each is one draw.
void GlBackend::drawView(const CameraView& view, const DrawList& list) {
    Impl& m = *impl_;
    ++stats_.cameras;
    beginView(m, view);
    ViewPrograms programs(m, view);
    glBindVertexArray(m.vao);
    // bindTexture binds to the active unit, and the scene programs sample unit 0.
    glActiveTexture(GL_TEXTURE0);
    for (uint32_t index : list.order()) {
        const Batch& b = list.batch(index);
        const BatchKey& k = b.key;
        // The argument is worked out first, so the program is in use before the batch's uniforms
        // are set.
        applyBatchState(m, b, programs.use(int(k.shader)));
        const GLenum prim = k.topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
        const Geometry g = k.mesh ? meshGeometry(m, *k.mesh) : streamedGeometry(m, b);
        // Nothing to draw, and left out of the statistics; the state set above does no harm, as
        // the next batch sets its own.
        if (g.count == 0) continue;
        bindVertices(g.vbo);
        if (k.mesh)
            drawInstanced(m, b, prim, g.count, stats_);
        else
            drawGenerated(b, prim, g.count, stats_);
        ++stats_.drawCalls;
        ++stats_.batches;
    }
    endView();
}

namespace {
void bindTexture(GlBackend::Impl& m, Texture* t) {
    if (!t) t = whiteTexture().get();
    // A texture not seen before gets name 0 and version 0. Texture versions start at 1, so its
    // first use always uploads.
    auto& e = m.textures[t->id()];
    if (!e.first) {
        glGenTextures(1, &e.first);
        glBindTexture(GL_TEXTURE_2D, e.first);
        const bool tiled = t->wrap() == TextureWrap::Repeat;
        const GLint f = t->filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        // A tiled texture is minified through mipmaps even when its filter is Nearest;
        // magnification keeps the filter asked for.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, tiled ? GL_LINEAR_MIPMAP_LINEAR : f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        const GLint wrap = tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    glBindTexture(GL_TEXTURE_2D, e.first);
    if (e.second != t->version()) {
        // Rows are packed without padding.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
        // Made again after each upload: the smaller levels would otherwise show the old pixels,
        // and with no levels at all this filter makes the texture incomplete.
        if (t->wrap() == TextureWrap::Repeat) glGenerateMipmap(GL_TEXTURE_2D);
        e.second = t->version();
    }
}
}  // namespace

RenderTexture* GlBackend::acquireTemporary(int width, int height, RenderTextureFormat format) {
    Impl& m = *impl_;
    width = std::max(1, width), height = std::max(1, height);
    // Changed before the search, so a request for RGBA16F finds the RGBA8 targets already pooled.
    if (!m.halfFloat) format = RenderTextureFormat::RGBA8;
    for (RenderTexture& rt : m.pool)
        if (!rt.inUse && rt.width() == width && rt.height() == height && rt.format() == format) {
            // A reused target still holds its last user's picture; nothing is cleared here, so the
            // caller has to draw over all of it.
            rt.inUse = true;
            return &rt;
        }
    RenderTexture& rt = m.pool.emplace_back(width, height, format);
    rt.colorTexture = makeColorTexture(width, height, format == RenderTextureFormat::RGBA16F);
    makeFramebuffer(rt.colorTexture, width, height, rt.depthBuffer, rt.framebuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE &&
        format == RenderTextureFormat::RGBA16F) {
        // No float targets here: every later temporary is RGBA8.
        m.halfFloat = false;
        glDeleteTextures(1, &rt.colorTexture);
        rt.colorTexture = makeColorTexture(width, height, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.colorTexture, 0);
    }
    rt.inUse = true;
    return &rt;
}

void GlBackend::releaseTemporary(RenderTexture* rt) {
    // Only gives the target back to the pool. Its GL objects stay for the next request of the same
    // size and format, and a null pointer is ignored.
    if (rt) rt->inUse = false;
}

// Draws `src` into `dst` through one effect pass. A null material means a plain copy. Either image
// may be the camera's part of the frame, which is addressed by its viewport within the shared
// frame buffer.
void GlBackend::blit(RenderTexture& src, RenderTexture& dst, const Material* material, int pass) {
    Impl& m = *impl_;
    ++stats_.blits;
    ++stats_.drawCalls;
    if (dst.isFrame) {
        glBindFramebuffer(GL_FRAMEBUFFER, m.frameFbo);
        glViewport(dst.viewportX, dst.viewportY, dst.width(), dst.height());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, dst.framebuffer);
        glViewport(0, 0, dst.width(), dst.height());
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // The image read: a temporary, or the camera's part of the frame.
    glActiveTexture(GL_TEXTURE0);
    // The whole frame texture is bound for a camera's part; srcRect narrows the reading to that
    // part.
    glBindTexture(GL_TEXTURE_2D, src.isFrame ? m.frameColor : src.colorTexture);
    const glm::vec2 texels =
        src.isFrame ? glm::vec2(m.width, m.height) : glm::vec2(src.width(), src.height());
    // Offset and size as fractions of the texture: in an 800x600 frame, a camera at x 400 that is
    // 400x600 large gives (0.5, 0, 0.5, 1).
    const glm::vec4 srcRect =
        src.isFrame
            ? glm::vec4(src.viewportX, src.viewportY, src.width(), src.height()) / glm::vec4(texels, texels)
            : glm::vec4(0, 0, 1, 1);
    // An input left unset reads black, never whatever a pooled target held last.
    auto bindInput = [&](int unit, const char* name) {
        RenderTexture* rt = material->renderTexture(name);
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, rt ? rt->colorTexture : m.black);
    };
    bool addOver = false;
    if (material && material->kind() == ShaderKind::VideoBloom) {
        // A pass out of range falls back to the first here, and to a plain copy in the other
        // branch.
        const int p = pass >= 0 && pass < kVideoBloomPasses ? pass : 0;
        const VideoBloomUniforms& u = m.vbus[p];
        glUseProgram(m.videoBlooms[p]);
        glUniform4fv(u.srcRect, 1, &srcRect[0]);
        glUniform1i(u.src, 0);
        // One texel of the texture really bound, so for a camera's part it is measured on the
        // whole frame and not on the part.
        glUniform2f(u.texel, 1.f / texels.x, 1.f / texels.y);
        glUniform4fv(u.param0, 1, &material->getVector("_Param0")[0]);
        glUniform4fv(u.param1, 1, &material->getVector("_Param1")[0]);
        glUniform1f(u.param2, material->getFloat("_Param2"));
        bindInput(1, "_MediumBloom");
        glUniform1i(u.medium, 1);
        bindInput(2, "_LargeBloom");
        glUniform1i(u.large, 2);
    } else {
        // Without a material the pass number is ignored.
        const int p = material && pass >= 0 && pass < kEffectPasses ? pass : EffectPass::Copy;
        addOver = p == EffectPass::AddOver;
        const EffectUniforms& eu = m.eus[p];
        glUseProgram(m.effects[p]);
        glUniform4fv(eu.srcRect, 1, &srcRect[0]);
        glUniform1i(eu.src, 0);
        glUniform2f(eu.texel, 1.f / texels.x, 1.f / texels.y);
        glUniform1f(eu.threshold, material ? material->getFloat("_Threshold", 0.8f) : 0.8f);
        glUniform1f(eu.intensity, material ? material->getFloat("_Intensity", 1.f) : 1.f);
        glUniform1f(eu.spread, material ? material->getFloat("_BlurSize", 1.f) : 1.f);
        if (material) bindInput(1, "_BloomTex");
        glUniform1i(eu.bloom, 1);
    }
    if (addOver) {
        glEnable(GL_BLEND);
        // Adds the colours and keeps the target's alpha, whatever alpha the pass gives out.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    // A core profile draws nothing without a vertex array bound, even where no attribute is read,
    // as with these three vertices.
    glBindVertexArray(m.effectVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // A target left bound for sampling would be both read and drawn by the next pass that draws into it.
    for (int unit = 2; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void GlBackend::endFrame() {
    Impl& m = *impl_;
    // Offscreen, the picture simply stays in the frame buffer, where readPixels finds it.
    if (!m.present) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The same rectangle on both sides, so pixels are copied one to one. The window's buffers are
    // not swapped here.
    glBlitFramebuffer(0, 0, m.width, m.height, 0, 0, m.width, m.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::finish() {
    glFinish();
}

bool GlBackend::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& m = *impl_;
    // There is no frame buffer before the first beginFrame; the outputs are then left untouched.
    if (!m.frameFbo) return false;
    width = m.width, height = m.height;
    rgba.resize(size_t(width) * height * 4);
    // Reads the offscreen frame and not the window, so it works the same with or without
    // presenting.
    glBindFramebuffer(GL_FRAMEBUFFER, m.frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
}

}  // namespace gs
