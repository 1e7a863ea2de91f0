/*
 * Copies a render mesh's positions and indices into a separate collision mesh, leaving out the
 * other vertex data.
 */
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"

std::shared_ptr<const CollisionMesh> CollisionMesh::From(const ::Mesh& mesh) {
    auto out = std::make_shared<CollisionMesh>();
    out->vertices.reserve(mesh.Vertices().size());
    for (const Vertex& v : mesh.Vertices())
        out->vertices.push_back(v.position);
    out->indices = mesh.Indices();
    return out;
}
