#pragma once
// GLSL ES 3.00 sources of the world shader and the sky.
namespace Shaders {
extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
} // namespace Shaders
