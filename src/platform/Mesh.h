#pragma once
// Triangle meshes: the procedural shapes the world and the units are made of, and authored models in a
// small OBJ subset (v, vn, vt, f). The GPU copy is made by the renderer when first drawn.
#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // All shapes are centred on the origin; heights run along +y.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1.0f));
    static std::shared_ptr<Mesh> RoundedBox(const Vec3& size = Vec3(1.0f), float radius = 0.15f,
                                            int steps = 4);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Lies in the xz plane facing +y.
    static std::shared_ptr<Mesh> Plane(const Vec2& size = Vec2(10.0f), int subdivisions = 1);
    // Lies in the xz plane around +y.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 32,
                                       int sides = 12);
    // A rod along +z from 0 to 1, so its object's z scale is its length (beams, the remote's ray).
    static std::shared_ptr<Mesh> Rod(float radius = 0.5f, int segments = 12);
    // An OBJ file; none (logged) when missing or unreadable. Polygons become fans.
    static std::shared_ptr<Mesh> Load(const std::string& path);
    static std::shared_ptr<Mesh> ParseObj(const std::string& text, const std::string& nameForLog);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const Vec3& BoundsMin() const { return _min; }
    const Vec3& BoundsMax() const { return _max; }

    // GPU names, kept by the renderer.
    struct Gpu {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint32_t generation = 0;
    };
    Gpu& GpuData() const { return _gpu; }

private:
    void DropBrokenTriangles();

    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    Vec3 _min{0.0f}, _max{0.0f};
    mutable Gpu _gpu;
};
