/*
 * Holds the GLSL bodies for lit scene geometry and full-screen image passes. No string has a
 * #version line or defines KIND, VERTEX_LIT or PASS, so those must come first in the source handed
 * to the compiler. Both scene stages also need kLighting ahead of them, and both effect fragment
 * shaders need kEffectCommon. Since KIND and PASS are compile-time constants, each value makes its
 * own program.
 */
#include "platform/render/gl/GlShaders.h"

namespace gs::glsl {

// Each light's w is its range and must not be zero: with w = 10 and d = 5 the falloff is 0.5,
// squared to 0.25, and from d = 10 on it is zero. uLightCount must stay within the 8 array slots.
// The 1e-4 floor avoids dividing by zero when a light sits on the surface.
const char* const kLighting = R"(
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec3 uLightColor[8];
// The point lights on a surface seen from both sides: the diffuse light, and the highlight when asked.
vec3 pointLights(vec3 world, vec3 normal, bool shiny, out vec3 highlight) {
    vec3 n = normalize(normal);
    vec3 v = normalize(uCameraPos - world);
    if (dot(n, v) < 0.0) n = -n;
    vec3 diffuse = uAmbient;
    highlight = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l = uLightPos[i].xyz - world;
        float d = length(l);
        float att = clamp(1.0 - d / uLightPos[i].w, 0.0, 1.0);
        att *= att;
        l /= max(d, 1e-4);
        diffuse += uLightColor[i] * max(dot(n, l), 0.0) * att;
        if (shiny) highlight += uLightColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * att * 0.6;
    }
    return diffuse;
}
)";

// The iModel vectors are the matrix columns. iUvST scales by xy, then shifts by zw: (0.5, 0.5,
// 0.5, 0) takes uv (1, 1) to (1, 0.5). The pointLights call must compile for every KIND, even
// where the result is plain white.
const char* const kSceneVs = R"(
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
out vec3 vDiffuse;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(model) * aNormal;
    vUv = aUv * iUvST.xy + iUvST.zw;
    vColor = aColor * iColor;
    vec3 highlight;
    vDiffuse = KIND == 3 && VERTEX_LIT ? pointLights(vWorld, vNormal, false, highlight) : vec3(1.0);
    gl_Position = uViewProj * w;
}
)";

// VERTEX_LIT must match the vertex stage, or KIND 3 multiplies by white and loses its lighting.
// Only KIND 2 gets a highlight, added after the texture colour so that it is not tinted. uGlow
// leaves alpha alone.
const char* const kSceneFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vDiffuse;
uniform sampler2D uTex;
uniform float uGlow;
out vec4 fragColor;
void main() {
    vec4 tex = texture(uTex, vUv);
    vec4 c = tex * vColor;
    if (KIND == 9) c = vec4(vColor.rgb, vColor.a * tex.a);  // text: coverage in alpha
    if (KIND == 3 && VERTEX_LIT) {
        c.rgb *= vDiffuse;
    } else if (KIND == 2 || KIND == 3) {
        vec3 highlight;
        vec3 diffuse = pointLights(vWorld, vNormal, KIND == 2, highlight);
        c.rgb = c.rgb * diffuse + highlight;
    }
    if (KIND == 4) c.rgb *= uGlow;
    fragColor = c;
}
)";

// Needs no vertex attributes: ids 0, 1 and 2 give p = (0,0), (2,0), (0,2), one triangle reaching
// past the screen and covering it all. vUv spans the target, vSrcUv the chosen part of the source.
const char* const kEffectVs = R"(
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

// For c = (0.2, 1.0, 0.5) and t = 0.6 the factor is 0.4, giving (0.08, 0.4, 0.2). The 1e-4 floor
// keeps black from dividing by zero.
const char* const kEffectCommon = R"(
// What of a colour is brighter than t, in the colour's own hue: a neon line glows in its colour.
vec3 brightPart(vec3 c, float t) {
    float b = max(c.r, max(c.g, c.b));
    return c * (max(b - t, 0.0) / max(b, 1e-4));
}
)";

// PASS 1 clamps because texelFetch ignores the wrap mode. PASS 2 and 3 blur along one axis each;
// their offsets fall between texels, so uSrc needs linear filtering, and the weights sum to 1 to
// keep brightness.
const char* const kEffectFs = R"(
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

// PASS numbers mean other things here than in kEffectFs, and parameters change role: uParam0 holds
// tap offsets in PASS 0 and 1 but bloom weights from 3 on; uParam2 is a mix factor in 1, a
// threshold in 2. The last branch is a screen blend: 0.5 and 0.5 give 0.75, where PASS 3 gives 1.
// Without its clamps, 2 and 2 would give 0.
const char* const kVideoBloomFs = R"(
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
        // As the frame will show it: a colour past white glows in the hue it is seen in, not in its excess.
        c = brightPart(clamp(texture(uSrc, vSrcUv).rgb, 0.0, 1.0), uParam2);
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

}  // namespace gs::glsl
