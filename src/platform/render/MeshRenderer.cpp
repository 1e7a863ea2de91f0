#include "platform/MeshRenderer.h"

#include <algorithm>

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
} // namespace

MeshRenderer::MeshRenderer() {
    Registry().push_back(this);
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)), _material(std::move(material)) {
    Registry().push_back(this);
}

MeshRenderer::~MeshRenderer() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _ownsInstance = false;
}

Material& MeshRenderer::MaterialInstance() {
    if (!_ownsInstance) {
        _material = _material ? _material->Clone() : std::make_shared<Material>();
        _ownsInstance = true;
    }
    return *_material;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}
