/*
 * Creates, copies and blends materials.
 */
#include "platform/Material.h"

std::shared_ptr<Material> Material::Create(const Color& color, const std::string& name) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->name = name;
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

// Writes the blend into this material: only colour, emission and rim change, and t outside 0 to 1
// is clamped to the nearer end.
void Material::Lerp(const Material& a, const Material& b, float t) {
    t = MathUtil::Clamp01(t);
    color = glm::mix(a.color, b.color, t);
    emission = glm::mix(a.emission, b.emission, t);
    rim = MathUtil::Lerp(a.rim, b.rim, t);
}
