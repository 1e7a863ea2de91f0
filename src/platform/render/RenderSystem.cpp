/*
 * Draws one frame of the world: the sky first, then everything the main camera may see, in
 * instanced batches. Render prepares GL objects for the current context, Collect fills and sorts
 * _items, and DrawItems uploads one record per item and draws runs that share material and mesh.
 * _items and _instances keep the same order, so a batch's first item index is also its first
 * record in the buffer. GL names are valid only for the context generation they were made in,
 * which Prepare and the destructor check. LeaveStateSane then resets the GL state that drawing
 * changed.
 */
#include "platform/render/RenderSystem.h"

#include "platform/Beam.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Screen.h"
#include "platform/Sky.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlContext.h"
#include "platform/render/GpuResources.h"
#include "platform/render/InstanceLayout.h"
#include "platform/render/Shaders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace {
constexpr size_t RESERVE_ITEMS = 4096;
constexpr Color NO_GLOW{0.0f, 0.0f, 0.0f, 0.0f};
// Shared by all RenderSystem objects and reset at the start of each Render, so a skipped frame
// reports zeros.
RenderSystem::Stats g_stats;

// The six planes of what a camera sees, for skipping meshes wholly outside it.
class Frustum {
public:
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z, so each plane
    // is the fourth matrix row plus or minus another. GLM stores columns, hence the transpose.
    // Dividing by the normal's length turns plane results into world distances that can be
    // compared with a radius.
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4 m = glm::transpose(viewProjection);
        const Vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (int i = 0; i < 6; ++i)
            _planes[i] = planes[i] / glm::length(Vec3(planes[i]));
    }

    // False only when the mesh's bounding sphere lies wholly outside a plane.
    bool MaySee(const Mesh& mesh, const Mat4& model) const {
        const Vec3 centre = Vec3(model * Vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
        // The largest axis scale keeps the sphere big enough under uneven scaling: a scale of (1,
        // 3, 2) multiplies the radius by 3. Taking the maximum of the squared lengths needs just
        // one square root.
        const float scale = std::sqrt(
            std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                      glm::dot(Vec3(model[2]), Vec3(model[2]))}));
        const float radius = glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f * scale;
        for (const Vec4& p : _planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

private:
    Vec4 _planes[6];
};

// Measures distance along the camera's forward axis, not straight-line distance; larger means
// farther away.
float ViewDepth(const Camera& camera, const Vec3& point) {
    return glm::dot(point - camera.Object().Position(), camera.Object().Forward());
}

void SetColor3(int location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// Solid surfaces grouped by material and mesh; see-through ones after them, far to near so each blends
// over what lies behind it (neighbours that share mesh and material still batch).
bool DrawOrder(const auto& a, const auto& b) {
    if (a.material->transparent != b.material->transparent) return !a.material->transparent;
    if (a.material->transparent && a.depth != b.depth) return a.depth > b.depth;
    // Addresses serve only to bring equal materials and meshes together; the order between
    // different ones has no meaning.
    if (a.material != b.material) return a.material < b.material;
    return a.mesh < b.mesh;
}
} // namespace

RenderSystem::RenderSystem()
    : _particleMesh(Mesh::Sphere(0.5f, 8, 6)), _beamMesh(Mesh::Rod()),
      _effectMaterial(Material::Create(Color(1.0f), "effect")) {
    _effectMaterial->unlit = true;
    _items.reserve(RESERVE_ITEMS);
    _instances.reserve(RESERVE_ITEMS);
}

RenderSystem::~RenderSystem() {
    // After a context change the same numbers could name someone else's objects, so they are
    // deleted only in the context that made them.
    if (GlContext::Alive() && _generation == GlContext::Generation()) {
        if (_skyVao) glDeleteVertexArrays(1, &_skyVao);
        if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    }
}

const RenderSystem::Stats& RenderSystem::LastFrame() {
    return g_stats;
}

// Builds programs and buffers once per context generation and returns at once while that stays the
// same. Names from an earlier context are overwritten without being deleted, since they do not
// belong to this one. A failed build sets _broken, after which Render draws nothing.
bool RenderSystem::Prepare() {
    if (_broken || !GlContext::Alive()) return false;
    if (_generation == GlContext::Generation()) return true;
    _generation = GlContext::Generation();
    if (!_lit.Build(Shaders::LIT_VERTEX, Shaders::LIT_FRAGMENT, "lit") ||
        !_sky.Build(Shaders::SKY_VERTEX, Shaders::SKY_FRAGMENT, "sky")) {
        _broken = true;
        return false;
    }
    glGenVertexArrays(1, &_skyVao);
    glGenBuffers(1, &_instanceBuffer);
    // The new buffer has no storage yet, so a capacity kept from the old context would be wrong.
    _instanceCapacity = 0;
    return true;
}

void RenderSystem::Render() {
    g_stats = Stats{};
    if (SkipUnderCover()) {
        Clear();
        return;
    }
    if (!Prepare()) return;
    Clear();
    Camera* camera = Camera::Main();
    DrawSky(camera);
    if (camera) {
        const auto start = std::chrono::steady_clock::now();
        Collect(*camera);
        g_stats.collectMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        DrawItems(*camera);
    }
    // Runs without a camera too, because DrawSky has already changed the state.
    LeaveStateSane();
}

// Lets one frame pass with only a clear, when _covered says so and this context's programs are not
// built yet. Remembering the generation makes the next Render in the same context go on to Prepare
// even if it is still covered.
bool RenderSystem::SkipUnderCover() {
    const uint32_t context = GlContext::Generation();
    if (_broken || !GlContext::Alive() || _generation == context || _skippedGeneration == context)
        return false;
    if (!_covered || !_covered()) return false;
    _skippedGeneration = context;
    return true;
}

void RenderSystem::Clear() {
    glViewport(0, 0, Screen::Width(), Screen::Height());
    // glClear obeys the depth mask, so with writes off the old depth values would survive.
    glDepthMask(GL_TRUE);
    glClearColor(Sky::Bottom().r, Sky::Bottom().g, Sky::Bottom().b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RenderSystem::DrawSky(const Camera* camera) {
    // Cutting the view matrix to 3x3 drops the camera's position, so the sky turns with the camera
    // but never comes nearer. Without a camera a fixed perspective stands in, with z flipped as
    // the view matrix does.
    Mat4 viewProjection =
        camera ? camera->ProjectionMatrix() * Mat4(glm::mat3(camera->ViewMatrix()))
               : glm::perspective(1.0f, 0.5625f, 0.1f, 10.0f) * glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(_sky.Name());
    glUniformMatrix4fv(_sky.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    SetColor3(_sky.Uniform("uSkyTop"), Sky::Top());
    SetColor3(_sky.Uniform("uSkyBottom"), Sky::Bottom());
    glm::mat3 skyRotation = glm::mat3_cast(glm::inverse(Sky::Rotation()));
    glUniformMatrix3fv(_sky.Uniform("uSkyRotation"), 1, GL_FALSE, glm::value_ptr(skyRotation));
    // Core GL needs a vertex array bound for any draw, even this one, whose array has no
    // attributes set up here.
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++g_stats.drawCalls;
}

// Gathers draw items from mesh renderers, particles and beams, then sorts them. Only mesh
// renderers are tested against the frustum. Items hold plain pointers to meshes and materials, so
// those must stay alive until DrawItems has finished. Depth is worked out for see-through meshes
// and particles, as DrawOrder ignores it for solid ones.
void RenderSystem::Collect(const Camera& camera) {
    _items.clear();
    Frustum frustum(camera.ViewProjection());
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r->GetMesh() || !r->SharedMaterial() || !r->IsActiveAndEnabled()) continue;
        const Mat4& model = r->Object().LocalToWorld();
        if (!frustum.MaySee(*r->GetMesh(), model)) continue;
        _items.push_back({r->SharedMaterial().get(), r->GetMesh().get(), model, r->Tint(), r->Glow(),
                          r->SharedMaterial()->transparent ? ViewDepth(camera, Vec3(model[3])) : 0.0f});
    }
    for (ParticleSystem* p : ParticleSystem::All()) {
        if (p->ParticleCount() == 0 || !p->IsActiveAndEnabled()) continue;
        const Material* material = p->material ? p->material.get() : _effectMaterial.get();
        const Mesh* mesh = p->mesh ? p->mesh.get() : _particleMesh.get();
        for (const Particle& q : p->Particles()) {
            // Each live particle becomes its own item, a scaled copy of the mesh at its position;
            // batching joins them again after the sort.
            Mat4 model = glm::scale(glm::translate(Mat4(1.0f), q.position), Vec3(p->SizeOf(q)));
            _items.push_back({material, mesh, model, p->ColorOf(q), NO_GLOW,
                              material->transparent ? ViewDepth(camera, q.position) : 0.0f});
        }
    }
    for (Beam* b : Beam::All()) {
        if (!b->IsActiveAndEnabled()) continue;
        _items.push_back({_effectMaterial.get(), _beamMesh.get(), b->Model(), b->color, NO_GLOW, 0.0f});
    }
    // Batching depends on this sort: DrawItems joins only neighbours, so unsorted items would
    // still draw but in many more calls, and see-through ones would blend in the wrong order.
    std::sort(_items.begin(), _items.end(),
              [](const DrawItem& a, const DrawItem& b) { return DrawOrder(a, b); });
}

void RenderSystem::UploadInstances() {
    _instances.clear();
    for (const DrawItem& item : _items)
        _instances.push_back({item.model, item.tint, item.glow});
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const size_t bytes = _instances.size() * sizeof(InstanceRecord);
    // Capacity at least doubles when it grows: from 1000 bytes, a need of 1200 gives 2000, while a
    // need of 5000 gives 5000. It never shrinks within a context, so frames of similar size ask
    // for the same amount of storage.
    if (bytes > _instanceCapacity) _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
}

void RenderSystem::SetFrameUniforms(const Camera& camera) {
    // Uniform calls act on the program in use, so this must come before them, and SetMaterial
    // relies on it staying in use.
    glUseProgram(_lit.Name());
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(camera.ViewProjection()));
    Light* light = Light::Main();
    // The shader gets the direction towards the light, so the light's forward is negated. Without
    // a main light, a fixed direction and colour are used.
    Vec3 toLight = light ? -light->Object().Forward() : glm::normalize(Vec3(0.4f, 0.8f, -0.45f));
    Color lightColor = light ? light->color * light->intensity : MathUtil::Hex(0xFFF4E0);
    glUniform3f(_lit.Uniform("uLightDirection"), toLight.x, toLight.y, toLight.z);
    SetColor3(_lit.Uniform("uLightColor"), lightColor);
    SetColor3(_lit.Uniform("uAmbientSky"), Light::AmbientSky());
    SetColor3(_lit.Uniform("uAmbientGround"), Light::AmbientGround());
    Vec3 eye = camera.Object().Position();
    glUniform3f(_lit.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform2f(_lit.Uniform("uFog"), Sky::FogStart(), Sky::FogEnd());
    SetColor3(_lit.Uniform("uSkyTop"), Sky::Top());
    SetColor3(_lit.Uniform("uSkyBottom"), Sky::Bottom());
    glm::mat3 skyRotation = glm::mat3_cast(glm::inverse(Sky::Rotation()));
    glUniformMatrix3fv(_lit.Uniform("uSkyRotation"), 1, GL_FALSE, glm::value_ptr(skyRotation));
    glUniform1i(_lit.Uniform("uTexture"), 0);
}

// Sets everything that differs between materials, so nothing carries over from the previous one.
// Unlit materials get a rim of 0, and a missing texture is replaced by the white one.
void RenderSystem::SetMaterial(const Material& m) {
    glUniform4f(_lit.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    SetColor3(_lit.Uniform("uEmission"), m.emission);
    glUniform1f(_lit.Uniform("uRim"), m.unlit ? 0.0f : m.rim);
    glUniform1f(_lit.Uniform("uUnlit"), m.unlit ? 1.0f : 0.0f);
    glUniform2f(_lit.Uniform("uUvScale"), m.textureScale.x, m.textureScale.y);
    glActiveTexture(GL_TEXTURE0);
    GpuResources::TextureName(m.mainTexture ? *m.mainTexture : *Texture::White());
    if (m.transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are still tested against solid depth but write none, so they cannot
        // hide others drawn later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Walks the sorted items in runs of equal material and mesh. Three items of one mesh followed by
// two of another under the same material give two draws, starting at records 0 and 3, with one
// SetMaterial call.
void RenderSystem::DrawItems(const Camera& camera) {
    if (_items.empty()) return;
    UploadInstances();
    SetFrameUniforms(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view matrix mirrors z, which turns outward-facing counter-clockwise triangles clockwise on screen.
    glFrontFace(GL_CW);
    const Material* current = nullptr;
    size_t start = 0;
    while (start < _items.size()) {
        size_t end = start + 1;
        while (end < _items.size() && _items[end].material == _items[start].material &&
               _items[end].mesh == _items[start].mesh)
            ++end;
        const DrawItem& first = _items[start];
        if (first.material != current) {
            SetMaterial(*first.material);
            current = first.material;
        }
        GpuResources::BindMesh(*first.mesh);
        // Attribute pointers capture the array buffer bound at the time of the call, so the
        // instance buffer must be bound here whatever BindMesh left.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // Moving the pointers to the batch's first record replaces a base instance argument, which
        // GL ES 3 draws do not have.
        InstanceLayout::PointAt(start);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(first.mesh->Indices().size()),
                                GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - start));
        ++g_stats.drawCalls;
        g_stats.instances += static_cast<int>(end - start);
        start = end;
    }
}

// Undoes what the sky and item passes set, so later drawing code starts from known values. The
// depth mask matters most: a see-through last material leaves it off.
void RenderSystem::LeaveStateSane() {
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glViewport(0, 0, Screen::Width(), Screen::Height());
}
