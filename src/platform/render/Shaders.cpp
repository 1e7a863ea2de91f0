/*
 * Holds the GLSL text of two programs: one shades instanced meshes with light, rim and fog, the
 * other fills the screen with the sky. Both fragment shaders paste in the same gradient function,
 * so a fogged surface blends into the sky behind it as long as both programs are given the same
 * three sky uniforms. The gradient depends only on the height of the rotated, normalised
 * direction, from the bottom colour at -0.35 to the top colour at 0.75, with up to 22% white added
 * at the horizon.
 */
#include "platform/render/Shaders.h"

namespace {
// The sky's colour in a view direction; the world shader fades distant surfaces into the same colour.
#define SKY_GRADIENT                                                                                         \
    "uniform vec3 uSkyTop;\n"                                                                                \
    "uniform vec3 uSkyBottom;\n"                                                                             \
    "uniform mat3 uSkyRotation;\n"                                                                           \
    "vec3 SkyColor(vec3 dir) {\n"                                                                            \
    "  float h = (uSkyRotation * normalize(dir)).y;\n"                                                       \
    "  vec3 c = mix(uSkyBottom, uSkyTop, smoothstep(-0.35, 0.75, h));\n"                                     \
    "  float band = exp(-abs(h) * 9.0);\n"                                                                   \
    "  return mix(c, vec3(1.0), band * 0.22);\n"                                                             \
    "}\n"
} // namespace

// Locations 3 to 6 carry the four columns of the model matrix, so the instance buffer must be laid
// out to match. Example for the normal: with scale (2, 1, 1), (1, 1, 0) is divided to (0.25, 1, 0)
// and the matrix turns it into (0.5, 1, 0), tilted away from the stretched axis. The result is not
// of unit length; the fragment shader normalises it. The 1e-8 floor avoids dividing by zero when
// an axis is scaled to nothing.
const char* const Shaders::LIT_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aGlow;
uniform mat4 uViewProjection;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out vec3 vGlow;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Rotation times scale: dividing by the squared axis scales gives the inverse transpose without inverting.
  mat3 m = mat3(model);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-8)));
  vUv = aUv * uUvScale;
  vTint = aTint;
  vGlow = aGlow.rgb;
  gl_Position = uViewProjection * world;
}
)";

// Back faces flip the normal, so both sides of a thin mesh are lit. The wrapped light is 1 facing
// the light, 0.4 edge-on and reaches 0 only at a dot product of -2/3. Emission and glow are added
// after the lit/unlit mix, so unlit materials get them too, and fog then covers them. With fog
// from 10 to 30, a surface at distance 20 is half sky; an end not beyond the start turns fog off
// and avoids a division by zero.
const char* const Shaders::LIT_FRAGMENT = "#version 300 es\nprecision highp float;\n" SKY_GRADIENT R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in vec3 vGlow;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uRim;
uniform float uUnlit;
uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec2 uFog; // start, end
out vec4 fragColor;
void main() {
  vec4 base = uColor * vTint * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = uCameraPosition - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  // Wrapped diffuse: the dark side still reads as a colour, never as black.
  float wrap = clamp(dot(n, uLightDirection) * 0.6 + 0.4, 0.0, 1.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * uRim;
  vec3 lit = base.rgb * (ambient * 0.5 + uLightColor * wrap * 0.6) + uAmbientSky * rim;
  vec3 c = mix(lit, base.rgb, uUnlit) + uEmission + vGlow;
  if (uFog.y > uFog.x) c = mix(c, SkyColor(-v), clamp((dist - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0));
  fragColor = vec4(c, base.a);
}
)";

// One oversized triangle made without any vertex buffer: ids 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3), which covers the whole clip square. It needs a draw of three vertices starting at 0.
// Its depth is mid-range rather than at the far plane, so draw order and depth state must keep it
// behind the world.
const char* const Shaders::SKY_VERTEX = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Takes each pixel back to a point on the far plane. With the camera's position left out of the
// matrix, that point is itself the view direction, and SkyColor normalises its length away.
const char* const Shaders::SKY_FRAGMENT = "#version 300 es\nprecision highp float;\n" SKY_GRADIENT R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection; // without the camera's position
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  fragColor = vec4(SkyColor(far.xyz / far.w), 1.0);
}
)";
