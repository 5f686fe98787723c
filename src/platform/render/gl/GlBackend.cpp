/*
 * Draws a frame with OpenGL 3.3 into an off-screen frame buffer, from which it is copied to the
 * window or read back. init() must succeed first, since it builds the programs, vertex arrays and
 * buffers that the other calls use. A frame then runs from beginFrame() through drawView() for
 * each camera and blit() for image effects to endFrame(). Meshes and textures are uploaded when a
 * batch first needs them and again when their version changes, cached by id in Impl. Effects take
 * their intermediate images from a pool of render textures that are marked free on release and
 * handed out again.
 */
#include "platform/render/gl/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

namespace gs {

namespace {

// Every scene draw goes through one program; the kind picks the lighting and blending path.
constexpr const char* kSceneVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUvST;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(model) * aNormal;
    vUv = aUv * iUvST.xy + iUvST.zw;
    vColor = aColor * iColor;
    gl_Position = uViewProj * w;
}
)";

// Compiled once per shader kind with KIND defined, so each program holds only its own path.
constexpr const char* kSceneFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec3 uLightColor[8];
uniform float uGlow;
out vec4 fragColor;
void main() {
    vec4 tex = texture(uTex, vUv);
    vec4 c = tex * vColor;
    if (KIND == 9) c = vec4(vColor.rgb, vColor.a * tex.a);  // text: coverage in alpha
    if (KIND == 2 || KIND == 3) {
        vec3 n = normalize(vNormal);
        vec3 v = normalize(uCameraPos - vWorld);
        if (dot(n, v) < 0.0) n = -n;  // two-sided
        vec3 diffuse = uAmbient;
        vec3 highlight = vec3(0.0);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 l = uLightPos[i].xyz - vWorld;
            float d = length(l);
            float att = clamp(1.0 - d / uLightPos[i].w, 0.0, 1.0);
            att *= att;
            l /= max(d, 1e-4);
            diffuse += uLightColor[i] * max(dot(n, l), 0.0) * att;
            if (KIND == 2) highlight += uLightColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * att * 0.6;
        }
        c.rgb = c.rgb * diffuse + highlight;
    }
    if (KIND == 4) c.rgb *= uGlow;
    fragColor = c;
}
)";

// vUv runs over the target; vSrcUv is the same place in the image read, which may be a camera's part of the
// frame (uSrcRect: its offset and size in the texture's uv).
constexpr const char* kEffectVs = R"(#version 330 core
uniform vec4 uSrcRect;
out vec2 vUv;
out vec2 vSrcUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    vSrcUv = uSrcRect.xy + p * uSrcRect.zw;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shared by the full-screen shaders.
constexpr const char* kEffectCommon = R"(
// What of a colour is brighter than t, in the colour's own hue: a neon line glows in its colour.
vec3 brightPart(vec3 c, float t) {
    float b = max(c.r, max(c.g, c.b));
    return c * (max(b - t, 0.0) / max(b, 1e-4));
}
)";

// The "ImageEffect" family, compiled once per pass with PASS defined (EffectPass).
constexpr const char* kEffectFs = R"(
in vec2 vUv;
in vec2 vSrcUv;
uniform sampler2D uSrc;
uniform sampler2D uBloom;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uIntensity;
uniform float uSpread;
out vec4 fragColor;
void main() {
    if (PASS == 1) {
        // Each pixel of the quarter-size image gathers the 4x4 source texels it covers, each thresholded on
        // its own: a line one texel wide adds the same light wherever it crosses the block, so moving lines
        // do not flicker.
        ivec2 size = textureSize(uSrc, 0);
        ivec2 origin = ivec2(floor(vSrcUv * vec2(size) - 1.5));
        vec3 s = vec3(0.0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                s += brightPart(texelFetch(uSrc, clamp(origin + ivec2(x, y), ivec2(0), size - 1), 0).rgb,
                                uThreshold);
        fragColor = vec4(s * (1.0 / 16.0), 1.0);
    } else if (PASS == 2 || PASS == 3) {
        vec2 dir = (PASS == 2 ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y)) * uSpread;
        vec3 s = texture(uSrc, vSrcUv).rgb * 0.2270270;
        s += (texture(uSrc, vSrcUv + dir * 1.3846154).rgb + texture(uSrc, vSrcUv - dir * 1.3846154).rgb) * 0.3162162;
        s += (texture(uSrc, vSrcUv + dir * 3.2307692).rgb + texture(uSrc, vSrcUv - dir * 3.2307692).rgb) * 0.0702703;
        fragColor = vec4(s, 1.0);
    } else if (PASS == 4) {
        vec4 c = texture(uSrc, vSrcUv);
        fragColor = vec4(c.rgb + texture(uBloom, vUv).rgb * uIntensity, 1.0);
    } else if (PASS == 5) {
        fragColor = vec4(texture(uSrc, vSrcUv).rgb * uIntensity, 0.0);  // added over the target
    } else if (PASS == 6) {
        // A half-size image blurred on the way down: 4x4 taps two texels apart, each the average of the 2x2
        // texels it sits between, weighted 1 3 3 1 on each axis.
        const vec4 w = vec4(0.125, 0.375, 0.375, 0.125);
        vec3 s = vec3(0.0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                s += w[x] * w[y] * texture(uSrc, vSrcUv + vec2(2 * x - 3, 2 * y - 3) * uTexel * uSpread).rgb;
        fragColor = vec4(s, 1.0);
    } else {
        fragColor = texture(uSrc, vSrcUv);
    }
}
)";

// The "Hidden/VideoBloom" family, compiled once per pass with PASS defined (VideoBloomPass).
constexpr const char* kVideoBloomFs = R"(
in vec2 vUv;
in vec2 vSrcUv;
uniform sampler2D uSrc;
uniform sampler2D uMedium;
uniform sampler2D uLarge;
uniform vec2 uTexel;
uniform vec4 uParam0;
uniform vec4 uParam1;
uniform float uParam2;
out vec4 fragColor;
// One step of the growing blur: two crossing pairs of taps, in texels of the image read.
vec3 blurStep() {
    vec2 a = uParam0.xy * uTexel, b = uParam0.zw * uTexel;
    return 0.25 * (texture(uSrc, vSrcUv + a).rgb + texture(uSrc, vSrcUv - a).rgb + texture(uSrc, vSrcUv + b).rgb +
                   texture(uSrc, vSrcUv - b).rgb);
}
void main() {
    vec3 c;
    if (PASS == 0) {
        c = blurStep();
    } else if (PASS == 1) {
        c = mix(texture(uSrc, vSrcUv).rgb, blurStep(), uParam2);
    } else if (PASS == 2) {
        c = brightPart(texture(uSrc, vSrcUv).rgb, uParam2);
    } else {
        vec3 s = texture(uSrc, vSrcUv).rgb;
        vec3 bloom = (texture(uMedium, vUv).rgb * uParam0.x + texture(uLarge, vUv).rgb * uParam0.y) * uParam1.rgb;
        if (PASS == 3) {
            c = s + bloom;
        } else {
            s = clamp(s, 0.0, 1.0);
            bloom = clamp(bloom, 0.0, 1.0);
            c = s + bloom - s * bloom;
        }
    }
    fragColor = vec4(c, 1.0);
}
)";

// Whether a shader compiled or a program linked, as `getStatus` reads the `status` of `id`; a failure is
// logged with the driver's own log, which `getLog` reads. Shaders and programs have a pair of readers each.
template <typename GetStatus, typename GetLog>
bool succeeded(GLuint id, GLenum status, GetStatus getStatus, GetLog getLog, const char* failure) {
    // Starts at 0 so that a query that writes nothing counts as a failure.
    GLint ok = 0;
    getStatus(id, status, &ok);
    if (!ok) {
        // GL cuts a longer log to this size and still ends it with a zero, so logText can be used
        // as a string.
        char logText[2048];
        getLog(id, sizeof logText, nullptr, logText);
        logError(cat(failure, logText));
    }
    return ok;
}

// The shader's name is returned even when it did not compile. link() needs no check of its own for
// that, because a program with such a shader attached fails to link.
GLuint compile(GLenum type, const char* src) {
    const GLuint s = glCreateShader(type);
    // With no lengths given, GL reads the source up to its terminating zero.
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "GL shader did not compile: ");
    return s;
}

// Builds a program from two sources and gives back 0 on failure, which init() tests for. The
// caller owns the returned name.
GLuint link(const char* vs, const char* fs) {
    const GLuint p = glCreateProgram();
    const GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader deleted while attached is only marked: GL frees it once the program that holds it
    // goes. Deleting here, before the status check, covers the failure path too.
    glDeleteShader(v);
    glDeleteShader(f);
    if (!succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "GL program did not link: ")) {
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Array size for tables indexed by ShaderKind. It holds only while VideoBloom has the highest
// value, so a kind added after it must take its place here.
constexpr int kShaderKinds = int(ShaderKind::VideoBloom) + 1;

// Uniform locations of one scene program. init() fills them by position, so the order of the
// fields must match the list there. A uniform that the GLSL compiler dropped has location -1,
// which the glUniform calls ignore, so drawView() can set them without asking which kind uses
// what.
struct SceneUniforms {
    GLint viewProj, tex, ambient, cameraPos, lightCount, lightPos, lightColor, glow;
};
// Locations for one pass of the "ImageEffect" programs, filled by position in init() like
// SceneUniforms.
struct EffectUniforms {
    GLint srcRect, src, bloom, texel, threshold, intensity, spread;
};
// Locations for one pass of the "Hidden/VideoBloom" programs, also filled by position.
struct VideoBloomUniforms {
    GLint srcRect, src, medium, large, texel, param0, param1, param2;
};
// Pass counts, taken from the last pass of each family. blit() checks its pass number against
// them, and the same number is compiled into the shader as PASS, so the enum values and the GLSL
// branches must agree.
constexpr int kEffectPasses = EffectPass::BlurDown + 1;
constexpr int kVideoBloomPasses = VideoBloomPass::CombineScreen + 1;

}  // namespace

// Holds the GL object names and caches, which keeps GL types out of the class itself. A name of 0
// means the object has not been made yet.
struct GlBackend::Impl {
    // Whether endFrame() copies the frame to the window. If not, the frame stays in frameFbo for
    // readPixels().
    bool present = false;
    // One program per ShaderKind, with its locations at the same index in sus.
    GLuint scenes[kShaderKinds] = {};
    SceneUniforms sus[kShaderKinds] = {};

    GLuint effects[kEffectPasses] = {};
    EffectUniforms eus[kEffectPasses] = {};
    GLuint videoBlooms[kVideoBloomPasses] = {};
    VideoBloomUniforms vbus[kVideoBloomPasses] = {};
    GLuint black = 0;  // what an unset effect input reads
    // vao carries the scene's attribute layout. effectVao has no attributes, but a core profile
    // refuses to draw without a vertex array bound.
    GLuint vao = 0, effectVao = 0;
    // Streaming buffers, shared by the batches: generated vertices, their indices, and the
    // per-instance data of meshes.
    GLuint dynVbo = 0, dynIbo = 0, instVbo = 0;
    // Bytes reserved in each streaming buffer. They only grow, so after a few frames the sizes
    // settle.
    size_t dynVboSize = 0, dynIboSize = 0, instVboSize = 0;
    struct MeshBuffers {
        GLuint vbo = 0, ibo = 0;
        // Number of indices to draw, not of vertices.
        GLsizei count = 0;
        // The mesh version these buffers were filled from; a different one on the mesh means a new
        // upload.
        uint32_t version = 0;
        // The frame of the last draw, from which beginFrame() works out the age.
        uint64_t lastFrame = 0;
    };
    uint64_t frame = 0;
    std::unordered_map<uint32_t, MeshBuffers> meshes;                    // by mesh id
    // The version starts at 0 in a new entry, so a texture must have a version other than 0 at its
    // first bind for its pixels to be sent.
    std::unordered_map<uint32_t, std::pair<GLuint, uint32_t>> textures;  // by texture id: name, version
    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    // Size of the frame in pixels. It starts at 0, which no clamped size equals, so the first
    // beginFrame() makes the frame buffer.
    int width = 0, height = 0;
    // A list, because acquireTemporary() hands out pointers to its elements and these must stay
    // valid while the pool grows.
    std::list<RenderTexture> pool;
    // Set by the probe in init(), and turned off later if a real target is refused.
    bool halfFloat = true;
    // Reused between mesh uploads so that its memory is not allocated each time.
    std::vector<DrawVertex> meshScratch;
};

// Makes no GL calls; these start in init(), which needs a current context.
GlBackend::GlBackend(bool presentToWindow) : impl_(std::make_unique<Impl>()) {
    impl_->present = presentToWindow;
}

// The context that made the objects must still be current here. glDelete calls ignore the name 0,
// so objects that were never made need no check.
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
// Gives a texture for drawing into, with undefined contents until something is drawn. It is left
// bound to GL_TEXTURE_2D on the active unit, and init() relies on that to fill the black texel.
GLuint makeColorTexture(int w, int h, bool halfFloat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, halfFloat ? GL_RGBA16F : GL_RGBA8, w, h, 0, GL_RGBA,
                 halfFloat ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    // There are no mipmaps, and GL's default minifying filter wants them: without this line the
    // texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Blur taps near the border fall outside the image. Clamping repeats the edge there instead of
    // bringing in light from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// A frame buffer drawing into `color`, with a depth buffer of its own; it is left bound.
void makeFramebuffer(GLuint color, int w, int h, GLuint& depth, GLuint& framebuffer) {
    // Depth must have the same size as the colour image. The names go back through the references,
    // and the caller deletes them.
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
    // Tries it out on a 4x4 texture, as only the completeness check tells whether the driver
    // accepts the format for drawing.
    const GLuint t = makeColorTexture(4, 4, true);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default frame buffer bound, so nothing refers to the two objects about to be
    // deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fb);
    glDeleteTextures(1, &t);
    return ok;
}
}  // namespace

// Gives false if GL is too old or a program fails to build, and the backend must not draw then.
// The programs come first, so a failure there returns before the buffers are made.
bool GlBackend::init() {
    Impl& m = *impl_;
    // epoxy gives the version as ten times the major number plus the minor one, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        log(cat("GL ", epoxy_gl_version() / 10.0, " is below 3.3; nothing will be drawn"));
        return false;
    }
    // GLSL wants #version before anything else, so the define and the shared functions follow it.
    // For pass 2 the source starts with the version line, then "#define PASS 2", then
    // brightPart().
    auto head = [](int pass) {
        return "#version 330 core\n#define PASS " + std::to_string(pass) + "\n" + kEffectCommon;
    };
    for (int pass = 0; pass < kEffectPasses; ++pass) {
        // The joined string is a temporary that lives to the end of this statement, which is long
        // enough for link() to read it.
        const GLuint p = m.effects[pass] = link(kEffectVs, (head(pass) + kEffectFs).c_str());
        if (!p) return false;
        auto e = [&](const char* n) { return glGetUniformLocation(p, n); };
        m.eus[pass] = {e("uSrcRect"),   e("uSrc"),       e("uBloom"), e("uTexel"),
                       e("uThreshold"), e("uIntensity"), e("uSpread")};
    }
    for (int pass = 0; pass < kVideoBloomPasses; ++pass) {
        const GLuint p = m.videoBlooms[pass] = link(kEffectVs, (head(pass) + kVideoBloomFs).c_str());
        if (!p) return false;
        auto v = [&](const char* n) { return glGetUniformLocation(p, n); };
        m.vbus[pass] = {v("uSrcRect"), v("uSrc"),    v("uMedium"), v("uLarge"),
                        v("uTexel"),   v("uParam0"), v("uParam1"), v("uParam2")};
    }
    for (int kind = 0; kind < kShaderKinds; ++kind) {
        const std::string fs = "#version 330 core\n#define KIND " + std::to_string(kind) + "\n" + kSceneFs;
        m.scenes[kind] = link(kSceneVs, fs.c_str());
        if (!m.scenes[kind]) return false;
        // For the light arrays the name of element 0 gives the location from which glUniform fills
        // the elements that follow.
        auto u = [&](const char* n) { return glGetUniformLocation(m.scenes[kind], n); };
        m.sus[kind] = {u("uViewProj"),   u("uTex"),         u("uAmbient"),       u("uCameraPos"),
                       u("uLightCount"), u("uLightPos[0]"), u("uLightColor[0]"), u("uGlow")};
    }
    glGenVertexArrays(1, &m.vao);
    glGenVertexArrays(1, &m.effectVao);
    glGenBuffers(1, &m.dynVbo);
    glGenBuffers(1, &m.dynIbo);
    glGenBuffers(1, &m.instVbo);
    glBindVertexArray(m.vao);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array. The
    // instance layout is therefore set once here, and later binds of other array buffers do not
    // disturb it.
    glBindBuffer(GL_ARRAY_BUFFER, m.instVbo);
    for (int i = 0; i < 6; ++i) {
        // DrawInstance is read as six vec4s in a row: four matrix columns at locations 4 to 7, the
        // colour at 8 and the uv scale and offset at 9. Attribute 8, for example, is i = 4 and
        // starts 64 bytes in. A change to that struct must be matched here and in kSceneVs.
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<void*>(sizeof(glm::vec4) * i));
        // Advance once per instance instead of once per vertex.
        glVertexAttribDivisor(4 + i, 1);
    }
    glBindVertexArray(0);
    m.black = makeColorTexture(1, 1, false);
    // Opaque black, so an effect that adds this input changes nothing. The texture written is the
    // one makeColorTexture() has just left bound.
    const uint8_t black[4] = {0, 0, 0, 255};
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, black);
    m.halfFloat = drawsIntoHalfFloat();
    return true;
}

// Meaningful only after init(). The answer can still turn from true to false if acquireTemporary()
// is refused a float target.
bool GlBackend::supportsHalfFloat() const {
    return impl_->halfFloat;
}

// Resets the counters, drops old mesh buffers and fits the frame buffer to the size. It does not
// clear the image; that is up to the clear flags of each view.
void GlBackend::beginFrame(int width, int height) {
    Impl& m = *impl_;
    stats_ = {};
    // Meshes are not told to the backend when they die: buffers unused for a few seconds are let go, and a
    // mesh that comes back is uploaded again.
    if (++m.frame % 300 == 0)
        std::erase_if(m.meshes, [&](auto& entry) {
            // Runs on frames 300, 600 and so on. At frame 600 a mesh last drawn in frame 300 has
            // age 300 and goes, while one drawn in frame 301 has age 299 and stays until the next
            // sweep.
            if (m.frame - entry.second.lastFrame < 300) return false;
            glDeleteBuffers(1, &entry.second.vbo);
            glDeleteBuffers(1, &entry.second.ibo);
            return true;
        });
    // A minimized window can report size 0, and a frame buffer cannot have attachments without an
    // area.
    width = std::max(1, width), height = std::max(1, height);
    if (width != m.width || height != m.height) {
        // On the first call these names are still 0 and the deletes do nothing.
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
}

// Draws one camera's batches into its target, or into the frame if it has none. The batches are
// taken in the list's own order, which matters for blending, so they must not be regrouped here.
void GlBackend::drawView(const CameraView& view, const DrawList& list) {
    Impl& m = *impl_;
    ++stats_.cameras;
    RenderTexture* target = view.target;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer : m.frameFbo);
    const glm::ivec4 vp = view.viewport;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport. The scissor keeps the clear inside this camera's rectangle, so
    // a second camera does not wipe what the first one drew beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    // A depth clear obeys the depth mask, so writing must be on before it.
    glDepthMask(GL_TRUE);
    // With neither of these flags, both the colours and the depth of earlier views are kept.
    if (view.clear == ClearFlags::SolidColor) {
        glClearColor(view.clearColor.x, view.clearColor.y, view.clearColor.z, view.clearColor.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == ClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_CULL_FACE);
    // The view matrix applies first, then the projection. kSceneVs multiplies the result with
    // world positions.
    const glm::mat4 vpm = view.projection * view.view;
    glm::vec4 lp[kMaxLights];
    glm::vec3 lc[kMaxLights];
    // The light's range travels in w, where the shader uses it for the falloff: at distance 5 with
    // range 10 the factor is (1 - 0.5) squared, 0.25. lightCount must not exceed kMaxLights, nor
    // the 8 elements of the shader's arrays.
    for (int i = 0; i < view.lightCount; ++i)
        lp[i] = glm::vec4(view.lights[i].position, view.lights[i].range), lc[i] = view.lights[i].color;
    uint32_t viewSet = 0;  // programs that have this view's uniforms
    int current = -1;
    // Switches program only when the kind changes. Uniform values stay with their program, so the
    // view's values are sent once per program: for kinds 2, 4, 2 the third call only rebinds. The
    // bit set in viewSet limits kinds to 32.
    auto use = [&](int kind) {
        if (kind == current) return;
        current = kind;
        glUseProgram(m.scenes[kind]);
        if (viewSet & (1u << kind)) return;
        viewSet |= 1u << kind;
        const SceneUniforms& u = m.sus[kind];
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &vpm[0][0]);
        glUniform1i(u.tex, 0);
        glUniform3fv(u.ambient, 1, &view.ambient[0]);
        glUniform3fv(u.cameraPos, 1, &view.position[0]);
        glUniform1i(u.lightCount, view.lightCount);
        if (view.lightCount > 0) {
            glUniform4fv(u.lightPos, view.lightCount, &lp[0][0]);
            glUniform3fv(u.lightColor, view.lightCount, &lc[0][0]);
        }
    };
    glBindVertexArray(m.vao);
    glActiveTexture(GL_TEXTURE0);

    for (uint32_t index : list.order()) {
        const Batch& b = list.batch(index);
        const BatchKey& k = b.key;
        use(int(k.shader));
        // Comes from the material, so it is set for each batch and not once per view. It must
        // follow use(), since glUniform writes to the program in use.
        glUniform1f(m.sus[current].glow, b.material ? b.material->getFloat("_Glow", 1.6f) : 1.6f);
        if (k.blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Colour 0.8 with alpha 0.5 over 0.3 gives 0.4 + 0.15 = 0.55 when blended and 0.4 +
            // 0.3 = 0.7 when additive. Alpha has its own factors, so coverage builds up in the
            // target: 0.5 over 0 gives 0.5, where the colour factors would give 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA,
                                k.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        if (k.depthTest)
            glEnable(GL_DEPTH_TEST), glDepthFunc(GL_LEQUAL);
        else
            glDisable(GL_DEPTH_TEST);
        // Set for each batch, as the previous one may have left it either way.
        glDepthMask(k.depthWrite ? GL_TRUE : GL_FALSE);
        bindTexture(m, b.texture);
        const GLenum prim = k.topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;

        GLuint vbo = 0;
        GLsizei count = 0;
        if (k.mesh) {
            const Mesh& mesh = *k.mesh;
            // Makes an empty entry the first time a mesh is seen; its vbo of 0 then forces the
            // upload below.
            auto& mb = m.meshes[mesh.id()];
            mb.lastFrame = m.frame;
            // A changed mesh refills the buffers it already has; only a new one gets new names.
            if (!mb.vbo || mb.version != mesh.version()) {
                if (!mb.vbo) glGenBuffers(1, &mb.vbo), glGenBuffers(1, &mb.ibo);
                const auto& pos = mesh.vertices();
                m.meshScratch.resize(pos.size());
                for (size_t i = 0; i < pos.size(); ++i) {
                    DrawVertex& v = m.meshScratch[i];
                    v.position = pos[i];
                    // Attributes the mesh lacks, or has too few of, get neutral values: normal up,
                    // uv zero, and white, which leaves the instance colour as it is.
                    v.normal = i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0, 1, 0);
                    v.uv = i < mesh.uvs().size() ? mesh.uvs()[i] : glm::vec2(0);
                    v.color = i < mesh.colors().size() ? mesh.colors()[i] : Color(1);
                }
                const auto& idx = mesh.drawableIndices();
                glBindBuffer(GL_ARRAY_BUFFER, mb.vbo);
                glBufferData(GL_ARRAY_BUFFER, m.meshScratch.size() * sizeof(DrawVertex), m.meshScratch.data(),
                             GL_DYNAMIC_DRAW);
                // The index buffer binding is part of the vertex array, so m.vao must be bound
                // during this upload.
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mb.ibo);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(),
                             GL_DYNAMIC_DRAW);
                mb.count = GLsizei(idx.size());
                mb.version = mesh.version();
            }
            vbo = mb.vbo;
            count = mb.count;
            // Needed when nothing was uploaded, since the vertex array still holds the index
            // buffer of the batch before.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mb.ibo);
        } else {
            const size_t vbytes = b.vertices.size() * sizeof(DrawVertex);
            const size_t ibytes = b.indices.size() * sizeof(uint32_t);
            glBindBuffer(GL_ARRAY_BUFFER, m.dynVbo);
            // Orphan and refill: the driver keeps the old store for draws still in flight.
            if (vbytes > m.dynVboSize) m.dynVboSize = vbytes * 2;
            glBufferData(GL_ARRAY_BUFFER, m.dynVboSize, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, b.vertices.data());
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.dynIbo);
            // Grows to twice the need: a batch of 1000 bytes reserves 2000, and a later one of
            // 1500 fits without growing.
            if (ibytes > m.dynIboSize) m.dynIboSize = ibytes * 2;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, m.dynIboSize, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, b.indices.data());
            vbo = m.dynVbo;
            count = GLsizei(b.indices.size());
        }
        // An empty batch is not drawn and does not count in the statistics.
        if (count == 0) continue;
        // The pointers below take whatever array buffer is bound now. Meshes and generated
        // geometry use different buffers, so this is repeated for each batch.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const auto stride = GLsizei(sizeof(DrawVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(DrawVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(DrawVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(DrawVertex, color)));

        if (k.mesh) {
            const size_t bytes = b.instances.size() * sizeof(DrawInstance);
            // Refilling keeps the buffer's name, so the instance pointers recorded in init() still
            // apply.
            glBindBuffer(GL_ARRAY_BUFFER, m.instVbo);
            if (bytes > m.instVboSize) m.instVboSize = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, m.instVboSize, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, b.instances.data());
            for (int i = 0; i < 6; ++i) glEnableVertexAttribArray(4 + i);
            // With an index buffer bound, the null pointer is an offset of 0 into it.
            glDrawElementsInstanced(prim, count, GL_UNSIGNED_INT, nullptr, GLsizei(b.instances.size()));
            stats_.instances += int(b.instances.size());
        } else {
            // With its array off, an attribute takes the constant value set by glVertexAttrib.
            // Left on, these would read instance data of some earlier mesh.
            for (int i = 0; i < 6; ++i) glDisableVertexAttribArray(4 + i);
            // Generated geometry is already in world space: identity model, white tint, plain uvs.
            glVertexAttrib4f(4, 1, 0, 0, 0), glVertexAttrib4f(5, 0, 1, 0, 0);
            glVertexAttrib4f(6, 0, 0, 1, 0), glVertexAttrib4f(7, 0, 0, 0, 1);
            glVertexAttrib4f(8, 1, 1, 1, 1), glVertexAttrib4f(9, 1, 1, 0, 0);
            glDrawElements(prim, count, GL_UNSIGNED_INT, nullptr);
            stats_.vertices += int(b.vertices.size());
        }
        ++stats_.drawCalls;
        ++stats_.batches;
    }
    glBindVertexArray(0);
    // Scissoring would otherwise also cut the blits and the copy in endFrame().
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

namespace {
// Binds a texture on the active unit, making or refreshing its GL copy as needed.
void bindTexture(GlBackend::Impl& m, Texture* t) {
    // White multiplies to no change, so a batch without a texture shows its plain colours.
    if (!t) t = whiteTexture().get();
    auto& e = m.textures[t->id()];
    if (!e.first) {
        glGenTextures(1, &e.first);
        glBindTexture(GL_TEXTURE_2D, e.first);
        // Only repeating textures get mipmaps. Their minifying filter therefore ignores Nearest,
        // which still applies when they are magnified. These settings are made once, on the first
        // bind.
        const bool tiled = t->wrap() == TextureWrap::Repeat;
        const GLint f = t->filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, tiled ? GL_LINEAR_MIPMAP_LINEAR : f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        const GLint wrap = tiled ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    glBindTexture(GL_TEXTURE_2D, e.first);
    if (e.second != t->version()) {
        // Rows are read without padding between them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
        // The mipmapping filter needs the whole chain, and the smaller levels must be rebuilt
        // after each upload or they would show the old pixels.
        if (t->wrap() == TextureWrap::Repeat) glGenerateMipmap(GL_TEXTURE_2D);
        e.second = t->version();
    }
}
}  // namespace

// Hands out a free target of exactly this size and format, or makes one. A reused target still
// holds its last image, so the caller must draw over it or clear it. Ownership stays with the
// pool; the caller gives it back with releaseTemporary().
RenderTexture* GlBackend::acquireTemporary(int width, int height, RenderTextureFormat format) {
    Impl& m = *impl_;
    width = std::max(1, width), height = std::max(1, height);
    // Done before the search, so that the request matches the RGBA8 targets already in the pool.
    if (!m.halfFloat) format = RenderTextureFormat::RGBA8;
    for (RenderTexture& rt : m.pool)
        if (!rt.inUse && rt.width() == width && rt.height() == height && rt.format() == format) {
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
        // makeFramebuffer() left this target's frame buffer bound, so the new texture can be
        // attached to it directly.
        glDeleteTextures(1, &rt.colorTexture);
        rt.colorTexture = makeColorTexture(width, height, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.colorTexture, 0);
    }
    rt.inUse = true;
    return &rt;
}

// Only marks the target as free; its GL objects stay for the next request. Do not release a target
// that a later blit still has to read, because it may be handed out and drawn over in between.
void GlBackend::releaseTemporary(RenderTexture* rt) {
    if (rt) rt->inUse = false;
}

// Draws src into dst through one pass of an effect program, or as a plain copy without a material.
// src and dst must not share a texture, and two parts of the frame do share one: GL leaves reading
// and drawing the same image undefined.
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
    // An effect covers its whole viewport whatever depth is there, and leaves the stored depth
    // alone.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // The image read: a temporary, or the camera's part of the frame.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src.isFrame ? m.frameColor : src.colorTexture);
    // The size of the whole texture, not of the camera's part, because uvs and texel steps are
    // measured in it.
    const glm::vec2 texels =
        src.isFrame ? glm::vec2(m.width, m.height) : glm::vec2(src.width(), src.height());
    // For a camera on the right half of a 1920x1080 frame this is (960, 0, 960, 1080) over the
    // frame size, or (0.5, 0, 0.5, 1). kEffectVs then maps 0 to 1 across the target onto 0.5 to 1
    // in the frame.
    const glm::vec4 srcRect =
        src.isFrame
            ? glm::vec4(src.viewportX, src.viewportY, src.width(), src.height()) / glm::vec4(texels, texels)
            : glm::vec4(0, 0, 1, 1);
    // An input left unset reads black, never whatever a pooled target held last.
    auto bindInput = [&](int unit, const char* name) {
        // Needs a material, which both callers below have checked.
        RenderTexture* rt = material->renderTexture(name);
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, rt ? rt->colorTexture : m.black);
    };
    bool addOver = false;
    if (material && material->kind() == ShaderKind::VideoBloom) {
        // A pass number out of range falls back to pass 0.
        const int p = pass >= 0 && pass < kVideoBloomPasses ? pass : 0;
        const VideoBloomUniforms& u = m.vbus[p];
        glUseProgram(m.videoBlooms[p]);
        glUniform4fv(u.srcRect, 1, &srcRect[0]);
        glUniform1i(u.src, 0);
        glUniform2f(u.texel, 1.f / texels.x, 1.f / texels.y);
        glUniform4fv(u.param0, 1, &material->getVector("_Param0")[0]);
        glUniform4fv(u.param1, 1, &material->getVector("_Param1")[0]);
        glUniform1f(u.param2, material->getFloat("_Param2"));
        bindInput(1, "_MediumBloom");
        glUniform1i(u.medium, 1);
        bindInput(2, "_LargeBloom");
        glUniform1i(u.large, 2);
    } else {
        // Without a material, or with a pass out of range, the image is just copied.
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
        // Unit 1 may stay unset without a material, as the plain copy does not read the bloom
        // image.
        if (material) bindInput(1, "_BloomTex");
        glUniform1i(eu.bloom, 1);
    }
    if (addOver) {
        glEnable(GL_BLEND);
        // Colours add up, 0.3 and 0.4 to 0.7, with the intensity already applied in the shader.
        // The target's alpha is kept.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    glBindVertexArray(m.effectVao);
    // No vertex data is read: kEffectVs builds the corners (-1,-1), (3,-1) and (-1,3) from the
    // vertex number. This one triangle is larger than the viewport, and clipping leaves exactly
    // its rectangle.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // A target left bound for sampling would be both read and drawn by the next pass that draws into it.
    for (int unit = 2; unit >= 0; --unit) {
        // Units 1 and 2 held the extra inputs and 0 the source. Counting down leaves unit 0
        // active.
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void GlBackend::endFrame() {
    Impl& m = *impl_;
    if (!m.present) return;
    // Copies the frame to the window pixel for pixel, so the window's drawable area should have
    // the size given to beginFrame().
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m.width, m.height, 0, 0, m.width, m.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::finish() {
    // Waits until the GPU has carried out the commands given so far.
    glFinish();
}

// Copies the frame out as four bytes per pixel, with the bottom row first, as GL stores it. A
// 640x360 frame gives 921600 bytes. Before the first beginFrame() there is no frame: the result is
// false and the arguments are left as they were.
bool GlBackend::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& m = *impl_;
    if (!m.frameFbo) return false;
    width = m.width, height = m.height;
    // Widened to size_t before multiplying, so that a large frame does not overflow int.
    rgba.resize(size_t(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, m.frameFbo);
    // Rows are written without padding, which matches the size reserved above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
}

}  // namespace gs
