/*
 * Builds triangle meshes from formulas or from OBJ text. The procedural shapes sample surface
 * functions over grids, add flat discs as caps and go through Make, which settles the winding. The
 * constructor then drops triangles with bad indices and measures the bounds. GPU buffers are not
 * made here; the destructor only releases those that GpuResources has made.
 */
#include "platform/Mesh.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/render/GpuResources.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace {
using MathUtil::PI;

// Every procedural shape orients its triangles by its normals, so no generator has to get winding right.
void OrientByNormals(const std::vector<Vertex>& v, std::vector<uint32_t>& idx) {
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vertex& a = v[idx[i]];
        const Vertex& b = v[idx[i + 1]];
        const Vertex& c = v[idx[i + 2]];
        // The cross product points out of the side from which the corners run counter-clockwise.
        // If it opposes the summed normals, swapping two corners turns the triangle over; a
        // triangle without area gives zero and stays as it is.
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(idx[i + 1], idx[i + 2]);
    }
}

// Orientation reads vertices through the indices before the constructor has checked them, so
// generators must pass valid ones.
std::shared_ptr<Mesh> Make(std::vector<Vertex> v, std::vector<uint32_t> idx) {
    OrientByNormals(v, idx);
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

// A (cols+1) x (rows+1) sheet of vertices from a surface function of u, v in [0, 1].
void AddGrid(std::vector<Vertex>& v, std::vector<uint32_t>& idx, int cols, int rows,
             const std::function<Vertex(float, float)>& surface) {
    // Indices count from here, so several grids and discs can share one vertex list.
    const uint32_t base = static_cast<uint32_t>(v.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            Vertex vx = surface(static_cast<float>(c) / cols, static_cast<float>(r) / rows);
            // Replaces whatever uv the surface function returned, which is why those functions
            // leave it at zero.
            vx.uv = Vec2(static_cast<float>(c) / cols, static_cast<float>(r) / rows);
            v.push_back(vx);
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The corners of one cell, with i2 and i3 a row further on. With 2 columns and base 0,
            // the second cell of the first row has corners 1, 2, 4 and 5.
            uint32_t i0 = base + r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i2 + 1;
            idx.insert(idx.end(), {i0, i2, i1, i1, i2, i3});
        }
}

// A flat disc facing normal at height y (for cylinder and cone caps).
void AddDisc(std::vector<Vertex>& v, std::vector<uint32_t>& idx, float radius, float y, const Vec3& normal,
             int segments) {
    const uint32_t centre = static_cast<uint32_t>(v.size());
    v.push_back({Vec3(0, y, 0), normal, Vec2(0.5f)});
    // The last rim vertex repeats the first, so the fan closes without wrapping its indices: 3
    // segments give 4 rim vertices, and the last triangle is centre, centre + 3, centre + 4.
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * PI * s / segments;
        v.push_back({Vec3(std::cos(a) * radius, y, std::sin(a) * radius), normal,
                     Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a))});
    }
    for (int s = 0; s < segments; ++s)
        idx.insert(idx.end(), {centre, centre + 1 + s, centre + 2 + s});
}

Vertex SpherePoint(float radius, float u, float v, float yOffset) {
    // v runs from the bottom pole at 0 through the equator at 0.5 to the top pole at 1. The point
    // on the unit sphere is also the normal.
    float theta = u * 2.0f * PI, phi = v * PI;
    Vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
    return {n * radius + Vec3(0, yOffset, 0), n, Vec2(0)};
}

// Turns an OBJ index into one that starts at 0, or -1 if it is unusable. OBJ counts from 1, and
// negative numbers count back from the latest entry: with 5 entries both "5" and "-1" give 4,
// while "0" and "6" give -1. Text that is not a number reads as 0 and is refused too.
int ObjIndex(const std::string& token, size_t count) {
    if (token.empty()) return -1;
    int i = std::atoi(token.c_str());
    if (i < 0)
        i = static_cast<int>(count) + i;
    else
        i -= 1;
    return i >= 0 && i < static_cast<int>(count) ? i : -1;
}
} // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)) {
    // The bounds below cover all vertices, including those that no triangle uses any more.
    DropBrokenTriangles();
    if (_vertices.empty()) return;
    _min = _max = _vertices[0].position;
    for (const Vertex& v : _vertices) {
        _min = glm::min(_min, v.position);
        _max = glm::max(_max, v.position);
    }
}

void Mesh::DropBrokenTriangles() {
    // The GPU trusts every index: a triangle pointing past the vertices must not reach it.
    const size_t whole = _indices.size() / 3 * 3;
    // Good triangles slide down over dropped ones in the same array; kept never passes i, so
    // nothing unread is overwritten. If the second of three is bad, the third moves to places 3 to
    // 5 and kept ends at 6.
    size_t kept = 0;
    for (size_t i = 0; i < whole; i += 3) {
        if (_indices[i] >= _vertices.size() || _indices[i + 1] >= _vertices.size() ||
            _indices[i + 2] >= _vertices.size())
            continue;
        for (int k = 0; k < 3; ++k)
            _indices[kept + k] = _indices[i + k];
        kept += 3;
    }
    // Adding 2 rounds up, so an incomplete triple at the end counts as one: 10 indices with 6 kept
    // report 2.
    if (kept != _indices.size())
        Log::Info("Mesh: dropped " + std::to_string((_indices.size() - kept + 2) / 3) + " broken triangles");
    _indices.resize(kept);
}

Mesh::~Mesh() {
    GpuResources::Release(_gpu);
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    // Three segments and two rings are the least that enclose a volume.
    AddGrid(v, idx, std::max(3, segments), std::max(2, rings),
            [&](float u, float t) { return SpherePoint(radius, u, t, 0.0f); });
    return Make(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    // The distance from the middle to the centre of each end sphere: height 2 with radius 0.5
    // gives 0.5. A height below twice the radius gives 0, and so a sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const int seg = std::max(3, segments), caps = std::max(2, seg / 4);
    // Halving t keeps to the lower half of the sphere, and the last grid covers the upper half.
    // The wall between them has the same horizontal normals where they meet, so the joints shade
    // smoothly.
    AddGrid(v, idx, seg, caps, [&](float u, float t) { return SpherePoint(radius, u, t * 0.5f, -half); });
    AddGrid(v, idx, seg, 1, [&](float u, float t) {
        float theta = u * 2.0f * PI;
        Vec3 n(std::cos(theta), 0, std::sin(theta));
        return Vertex{n * radius + Vec3(0, -half + 2.0f * half * t, 0), n, Vec2(0)};
    });
    AddGrid(v, idx, seg, caps,
            [&](float u, float t) { return SpherePoint(radius, u, 0.5f + t * 0.5f, half); });
    return Make(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) {
    // Without a radius each face is a single quad with its own four vertices, which keeps the
    // edges hard.
    return RoundedBox(size, 0.0f, 1);
}

std::shared_ptr<Mesh> Mesh::RoundedBox(const Vec3& size, float radius, int steps) {
    const Vec3 half = size * 0.5f;
    // A radius beyond the smallest half extent would turn the inner box inside out. The clamp
    // needs an upper limit of at least 0, so sizes must not be negative.
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - Vec3(r);
    // Cells along each side of a face: 1 step gives 3 and 2 steps give 5. Flat faces need only
    // one.
    const int n = r > 0.0f ? std::max(2, steps * 2 + 1) : 1;
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    // Each face is a grid pushed out from the inner box; with a radius its edges bend round.
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            AddGrid(v, idx, n, n, [&](float u, float t) {
                Vec3 p(0.0f);
                p[axis] = sign * half[axis];
                p[a1] = (u * 2.0f - 1.0f) * half[a1];
                p[a2] = (t * 2.0f - 1.0f) * half[a2];
                if (r <= 0.0f) {
                    Vec3 nrm(0.0f);
                    nrm[axis] = static_cast<float>(sign);
                    return Vertex{p, nrm, Vec2(0)};
                }
                // The nearest point of the inner box; the vertex ends up r away from it. With half
                // extents 1 and r 0.25, the corner (1, 1, 1) has its core at 0.75 on each axis and
                // moves in to about 0.894.
                Vec3 core = glm::clamp(p, -inner, inner);
                Vec3 dir = p - core;
                float len = glm::length(dir);
                Vec3 nrm = len > 1e-6f ? dir / len : Vec3(0.0f);
                // A radius too small to give a direction falls back to the face's own normal.
                if (len <= 1e-6f) nrm[axis] = static_cast<float>(sign);
                return Vertex{core + nrm * r, nrm, Vec2(0)};
            });
        }
    return Make(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    const int seg = std::max(3, segments);
    const float half = height * 0.5f;
    AddGrid(v, idx, seg, 1, [&](float u, float t) {
        float theta = u * 2.0f * PI;
        Vec3 n(std::cos(theta), 0, std::sin(theta));
        return Vertex{n * radius + Vec3(0, -half + height * t, 0), n, Vec2(0)};
    });
    // The caps bring their own rim vertices, because their normals differ from the wall's and
    // shared ones would blur the edge.
    AddDisc(v, idx, radius, half, Vec3(0, 1, 0), seg);
    AddDisc(v, idx, radius, -half, Vec3(0, -1, 0), seg);
    return Make(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    const int seg = std::max(3, segments);
    const float half = height * 0.5f;
    // The upward part of the side's normal: radius 1 and height 2 give 0.5. The floor avoids
    // dividing by a zero height.
    const float slope = radius / std::max(height, 1e-6f);
    AddGrid(v, idx, seg, 1, [&](float u, float t) {
        float theta = u * 2.0f * PI;
        Vec3 n = glm::normalize(Vec3(std::cos(theta), slope, std::sin(theta)));
        // The radius shrinks to 0 at the tip, where each column still has its own vertex, so the
        // normals there can differ.
        float rr = radius * (1.0f - t);
        return Vertex{Vec3(std::cos(theta) * rr, -half + height * t, std::sin(theta) * rr), n, Vec2(0)};
    });
    AddDisc(v, idx, radius, -half, Vec3(0, -1, 0), seg);
    return Make(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Plane(const Vec2& size, int subdivisions) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    const int n = std::max(1, subdivisions);
    AddGrid(v, idx, n, n, [&](float u, float t) {
        return Vertex{Vec3((u - 0.5f) * size.x, 0, (t - 0.5f) * size.y), Vec3(0, 1, 0), Vec2(0)};
    });
    return Make(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    AddGrid(v, idx, std::max(3, segments), std::max(3, sides), [&](float u, float t) {
        float a = u * 2.0f * PI, b = t * 2.0f * PI;
        Vec3 ring(std::cos(a), 0, std::sin(a));
        // u goes round the ring and t round the tube; n points from the tube's centre line to its
        // surface.
        Vec3 n = ring * std::cos(b) + Vec3(0, std::sin(b), 0);
        return Vertex{ring * radius + n * tube, n, Vec2(0)};
    });
    return Make(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Rod(float radius, int segments) {
    auto cylinder = Cylinder(radius, 1.0f, segments);
    std::vector<Vertex> v = cylinder->Vertices();
    // A quarter turn about x takes +y to +z; then shift so the rod starts at the origin.
    for (Vertex& x : v) {
        // The cylinder's y from -0.5 to 0.5 becomes z from 0 to 1. This is a pure rotation and
        // shift, so the winding still holds and the old indices can be reused.
        x.position = Vec3(x.position.x, -x.position.z, x.position.y + 0.5f);
        x.normal = Vec3(x.normal.x, -x.normal.z, x.normal.y);
    }
    return std::make_shared<Mesh>(std::move(v), cylinder->Indices());
}

std::shared_ptr<Mesh> Mesh::Load(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) {
        Log::Info("Mesh: cannot read " + path);
        return nullptr;
    }
    return ParseObj(*text, path);
}

// Reads the text line by line; a face can use only positions, uvs and normals listed above it.
// Each face corner becomes a vertex of its own, with no sharing between faces. Lines with other
// tags are passed over and not counted as broken. Returns null when no usable face is found.
std::shared_ptr<Mesh> Mesh::ParseObj(const std::string& text, const std::string& nameForLog) {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    bool hasNormals = false;
    int skipped = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "v" || tag == "vn") {
            Vec3 p(0.0f);
            if (!(in >> p.x >> p.y >> p.z)) {
                ++skipped;
                continue;
            }
            (tag == "v" ? positions : normals).push_back(p);
        } else if (tag == "vt") {
            Vec2 t(0.0f);
            if (!(in >> t.x >> t.y)) {
                ++skipped;
                continue;
            }
            uvs.push_back(t);
        } else if (tag == "f") {
            std::vector<uint32_t> face;
            std::string corner;
            bool bad = false;
            while (in >> corner) {
                // Splits position/uv/normal at the slashes: "3//2" leaves the middle part empty,
                // which ObjIndex turns into -1, so that corner has no uv.
                std::string parts[3];
                size_t k = 0;
                for (char ch : corner) {
                    if (ch == '/') {
                        if (++k > 2) break;
                    } else
                        parts[k] += ch;
                }
                int pi = ObjIndex(parts[0], positions.size());
                // A bad position discards the whole face, whereas a bad uv or normal only leaves
                // that part at its default. Corners already added stay in the vertex list unused.
                if (pi < 0) {
                    bad = true;
                    break;
                }
                Vertex vx;
                vx.position = positions[pi];
                int ti = ObjIndex(parts[1], uvs.size());
                // OBJ measures v from the bottom, while images here are stored top row first.
                if (ti >= 0) vx.uv = Vec2(uvs[ti].x, 1.0f - uvs[ti].y);
                int ni = ObjIndex(parts[2], normals.size());
                if (ni >= 0) {
                    vx.normal = glm::normalize(normals[ni]);
                    hasNormals = true;
                }
                face.push_back(static_cast<uint32_t>(v.size()));
                v.push_back(vx);
            }
            if (bad || face.size() < 3) {
                ++skipped;
                continue;
            }
            // Cuts a polygon into a fan from its first corner: a quad gives corners 0, 1, 2 and 0,
            // 2, 3. This suits convex faces.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                idx.insert(idx.end(), {face[0], face[i], face[i + 1]});
        }
    }
    if (idx.empty()) {
        Log::Info("Mesh: no faces in " + nameForLog);
        return nullptr;
    }
    if (skipped > 0) Log::Info("Mesh: skipped " + std::to_string(skipped) + " broken lines in " + nameForLog);
    // Without any normals the file's winding is trusted and gives each triangle a flat normal, or
    // straight up if it has no area. With normals, they decide the winding instead.
    if (!hasNormals)
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec3 n = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                v[idx[i + 2]].position - v[idx[i]].position);
            float len = glm::length(n);
            for (int k = 0; k < 3; ++k)
                v[idx[i + k]].normal = len > 0 ? n / len : Vec3(0, 1, 0);
        }
    else
        OrientByNormals(v, idx);
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}
