/*
 * Keeps every living MeshRenderer in one roster, which All() hands to the renderer, and settles
 * whether its material is shared or its own. Constructors add the object and the destructor
 * removes it through _place.
 */
#include "platform/MeshRenderer.h"

#include "platform/Roster.h"

namespace {
Roster<MeshRenderer>& Registry() {
    static Roster<MeshRenderer> all;
    return all;
}
} // namespace

MeshRenderer::MeshRenderer() {
    Registry().Add(this, _place);
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)), _material(std::move(material)) {
    Registry().Add(this, _place);
}

MeshRenderer::~MeshRenderer() {
    Registry().Remove(_place);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _ownsInstance = false;
}

// Clones the shared material on the first call only, so edits through the reference leave other
// renderers alone. SetSharedMaterial clears the flag, and the next call clones again.
Material& MeshRenderer::MaterialInstance() {
    if (!_ownsInstance) {
        _material = _material ? _material->Clone() : std::make_shared<Material>();
        _ownsInstance = true;
    }
    return *_material;
}

void MeshRenderer::SetTint(const Color& tint, const Color& glow) {
    _tint = tint;
    _glow = glow;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry().Members();
}
