/*
 * Turns a collider and its object's world scale into a new Bullet shape owned by the caller.
 * Boxes, spheres and capsules hold their own sizes, while a mesh shape points into triangle data
 * that the given PhysicsBody keeps alive. A collider without usable geometry gets an empty shape,
 * so the result is never null.
 */
#include "platform/physics/ShapeBuilder.h"

#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/CharacterController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshCollider.h"
#include "platform/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float MIN_SIZE = 1e-3f;

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, const Vec3& scale) {
    // A Bullet capsule is round, so the larger of the two sideways scales sets its radius.
    const float r = std::max(MIN_SIZE, radius * std::max(std::abs(scale.x), std::abs(scale.z)));
    const float h = height * std::abs(scale.y);
    // Bullet counts a capsule's height between the centres of its end spheres: height 2 with
    // radius 0.5 gives 1. A capsule shorter than its own width becomes a sphere.
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
}

bool MeshIsSound(const CollisionMesh& mesh) {
    // Bullet reads the arrays through raw pointers and does not check the indices, so whole
    // triples and indices within the vertices are required here.
    if (mesh.vertices.empty() || mesh.indices.size() < 3 || mesh.indices.size() % 3 != 0) return false;
    return std::all_of(mesh.indices.begin(), mesh.indices.end(),
                       [&](uint32_t i) { return i < mesh.vertices.size(); });
}

std::unique_ptr<btCollisionShape> MeshShape(const MeshCollider& collider, const Vec3& scale,
                                            PhysicsBody& body) {
    const std::shared_ptr<const CollisionMesh>& mesh = collider.Mesh();
    if (!mesh || !MeshIsSound(*mesh)) {
        Log::Info("MeshCollider on " + collider.Object().name +
                  " has no usable triangles; it collides with nothing");
        return std::make_unique<btEmptyShape>();
    }
    // This object stores pointers into the mesh's arrays and copies nothing; the casts are there
    // because its interface takes non-const pointers.
    auto triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->indices.size() / 3),
        reinterpret_cast<int*>(const_cast<uint32_t*>(mesh->indices.data())),
        3 * static_cast<int>(sizeof(uint32_t)), static_cast<int>(mesh->vertices.size()),
        const_cast<btScalar*>(&mesh->vertices[0].x), static_cast<int>(sizeof(Vec3)));
    // The scale has to be set before the next line, which builds the bounding tree from the scaled
    // triangles.
    triangles->setScaling(ToBt(scale));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    // Both must outlive the shape: the shape points to the triangle object, and that points into
    // the mesh. Moving the unique_ptr leaves the object's address as it was.
    body.meshes.push_back(std::move(triangles));
    body.meshSources.push_back(mesh);
    return shape;
}
} // namespace

std::unique_ptr<btCollisionShape> BuildColliderShape(const Collider& collider, const Vec3& scale,
                                                     PhysicsBody& body) {
    switch (collider.GetShape()) {
    case Collider::Shape::Box: {
        // Bullet boxes take half extents: size 2 at scale 3 gives 3.
        const Vec3 half =
            glm::max(glm::abs(static_cast<const BoxCollider&>(collider).Size() * scale) * 0.5f, MIN_SIZE);
        return std::make_unique<btBoxShape>(ToBt(half));
    }
    case Collider::Shape::Sphere: {
        // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 2, 3)
        // becomes 1.5.
        const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        return std::make_unique<btSphereShape>(
            std::max(MIN_SIZE, static_cast<const SphereCollider&>(collider).Radius() * s));
    }
    case Collider::Shape::Capsule:
        // A CharacterController can report the capsule shape too, so its type is tested before the
        // cast to CapsuleCollider.
        if (auto* cc = dynamic_cast<const CharacterController*>(&collider))
            return Capsule(cc->Radius(), cc->Height(), scale);
        return Capsule(static_cast<const CapsuleCollider&>(collider).Radius(),
                       static_cast<const CapsuleCollider&>(collider).Height(), scale);
    case Collider::Shape::Mesh:
        return MeshShape(static_cast<const MeshCollider&>(collider), scale, body);
    }
    return std::make_unique<btEmptyShape>();
}

Vec3 ScaledCenter(const Collider& collider, const Vec3& scale) {
    // The sign of the scale is kept here, so a mirrored object mirrors its collider's offset.
    return collider.Center() * scale;
}
