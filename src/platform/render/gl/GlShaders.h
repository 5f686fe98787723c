#pragma once
// The GLSL of the GL backend's programs, built into the program as text: nothing is read from files at run
// time. One source serves desktop GL and GL ES: the backend puts the context's "#version" and precision
// lines in front of each, and a KIND or PASS define in front of the fragment sources, the scene's vertex
// shader too.

namespace gs::glsl {

// The point lights, put in front of both scene shaders.
extern const char* const kLighting;

// Every scene draw goes through one program; the kind picks the lighting and blending path. Both shaders
// are compiled once per shader kind with KIND defined, so each program holds only its own path, and with
// VERTEX_LIT: the lit transparent kind (the wide grid, whose light changes slowly over its few vertices)
// lit at its vertices when true, at every pixel when false.
extern const char* const kSceneVs;
extern const char* const kSceneFs;

// vUv runs over the target; vSrcUv is the same place in the image read, which may be a camera's part of the
// frame (uSrcRect: its offset and size in the texture's uv).
extern const char* const kEffectVs;

// Shared by the full-screen shaders.
extern const char* const kEffectCommon;

// The "ImageEffect" family, compiled once per pass with PASS defined (EffectPass).
extern const char* const kEffectFs;

// The "Hidden/VideoBloom" family, compiled once per pass with PASS defined (VideoBloomPass).
extern const char* const kVideoBloomFs;

}  // namespace gs::glsl
