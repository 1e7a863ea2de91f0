/*
 * Keeps a list of the living lights in creation order, and one pair of ambient colours for the
 * whole process. The first active light is the main one, so disabling it passes the role to the
 * next.
 */
#include "platform/Light.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> all;
    return all;
}
Color g_ambientSky = MathUtil::Hex(0xB8D8FF);
Color g_ambientGround = MathUtil::Hex(0xF3C9B0);
} // namespace

Light::Light() {
    Lights().push_back(this);
}

Light::~Light() {
    auto& all = Lights();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Light* Light::Main() {
    for (Light* l : Lights())
        if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

void Light::SetAmbient(const Color& sky, const Color& ground) {
    g_ambientSky = sky;
    g_ambientGround = ground;
}

Color Light::AmbientSky() {
    return g_ambientSky;
}
Color Light::AmbientGround() {
    return g_ambientGround;
}
