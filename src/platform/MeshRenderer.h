#pragma once
// Draws a mesh with a material at its object's transform. Renderers that share a mesh and a material are
// drawn in one instanced call, each with its own tint and glow.
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Mesh.h"

#include <memory>
#include <vector>

class MeshRenderer : public Component {
public:
    MeshRenderer();
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    ~MeshRenderer() override;
    MeshRenderer(const MeshRenderer&) = delete;
    MeshRenderer& operator=(const MeshRenderer&) = delete;

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    // The material as assigned, possibly shared with other renderers.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one, made on first use and kept.
    Material& MaterialInstance();
    bool HasOwnMaterial() const { return _ownsInstance; }

    // This object's own look over the shared material, with no copy of it: the tint multiplies the
    // material's colour and the glow (rgb) adds to its emission. The renderer stays in the instanced call
    // of its mesh and material. White and no glow: the material as it is.
    void SetTint(const Color& tint, const Color& glow = Color(0.0f));
    const Color& Tint() const { return _tint; }
    const Color& Glow() const { return _glow; }

    // Every renderer alive, for the renderer.
    static const std::vector<MeshRenderer*>& All();

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
    bool _ownsInstance = false;
    Color _tint{1.0f};
    Color _glow{0.0f};
    size_t _place = 0; // in the list of every renderer
};
