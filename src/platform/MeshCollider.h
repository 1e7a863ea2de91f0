#pragma once
// A static triangle mesh (floors, walls, props). On an object with a Rigidbody it collides as static.
#include "platform/Collider.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh;

struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices; // three per triangle

    // The triangles of a render mesh.
    static std::shared_ptr<const CollisionMesh> From(const ::Mesh& mesh);
};

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Shape::Mesh) {}
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh)
        : Collider(Shape::Mesh), _mesh(std::move(mesh)) {}

    const std::shared_ptr<const CollisionMesh>& Mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
        _mesh = std::move(mesh);
        ShapeChanged();
    }

private:
    std::shared_ptr<const CollisionMesh> _mesh;
};
