/*
 * Holds the shared look of the sprites: colour helpers, and painters that stack a soft shadow, a
 * grown outline and a gradient fill, in that order.
 */
#include "Catalogue.h"

#include "Sdf.h"

namespace Style {
glm::vec4 Hex(unsigned rgb, float alpha) {
    return glm::vec4(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha);
}

glm::vec4 Shade(glm::vec4 c, float k) {
    // Up to 1 the factor darkens; above 1 it mixes towards white, so 1.25 goes a quarter of the
    // way and 2 or more gives white.
    if (k <= 1.0f) return glm::vec4(glm::vec3(c) * k, c.a);
    const float t = std::min(k - 1.0f, 1.0f);
    return glm::vec4(glm::vec3(c) + (glm::vec3(1.0f) - glm::vec3(c)) * t, c.a);
}

const glm::vec4 INK = Hex(0x2E2457);
const glm::vec4 WHITE = Hex(0xFFFFFF);

void Icon(Painter& p, const Shape& shape, float outline) {
    p.Fill(shape, glm::vec4(INK.r, INK.g, INK.b, 0.35f), outline, 3.0f, glm::vec2(0.0f, -0.06f));
    p.Fill(shape, INK, outline);
    p.Fill(shape, Paint(WHITE, Hex(0xE4E9FF), 0.8f, -0.8f));
}

void Emblem(Painter& p, const Shape& shape, glm::vec4 color, float outline) {
    p.Fill(shape, glm::vec4(INK.r, INK.g, INK.b, 0.3f), outline, 3.0f, glm::vec2(0.0f, -0.06f));
    p.Fill(shape, Shade(color, 0.45f), outline);
    p.Fill(shape, Paint(Shade(color, 1.25f), Shade(color, 0.85f), 0.9f, -0.9f));
}
} // namespace Style
