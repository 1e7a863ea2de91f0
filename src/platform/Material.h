#pragma once
// How a surface looks: colour, main texture, emission and a soft rim. Materials are shared between
// renderers (that is what lets the renderer draw them together); MeshRenderer::MaterialInstance gives one
// object its own copy.
#include "platform/Math.h"
#include "platform/Texture.h"

#include <memory>
#include <string>

class Material {
public:
    std::string name;
    Color color{1.0f};
    std::shared_ptr<Texture> mainTexture;   // none: plain colour
    Vec2 textureScale{1.0f};                // how often the texture repeats across the mesh
    Color emission{0.0f, 0.0f, 0.0f, 1.0f}; // added light, for glows and effects
    float rim = 0.35f;        // strength of the sky-coloured edge light that keeps shapes soft and readable
    bool unlit = false;       // colour as it is, no light (beams, sparks)
    bool transparent = false; // alpha blended, drawn after solid surfaces, no depth writes

    static std::shared_ptr<Material> Create(const Color& color, const std::string& name = "");
    std::shared_ptr<Material> Clone() const;
    // This material's colours and numbers become a blend of a's and b's (t = 0: a, 1: b); texture and flags
    // stay.
    void Lerp(const Material& a, const Material& b, float t);
};
