#pragma once
// Draws the 3D world each frame from the main camera: the sky, then every mesh renderer, particle and
// beam, batched so that everything sharing a mesh and a material goes out in one instanced call.
//
// GL state left for the systems that draw after it (the UI): full-drawable viewport, program 0, vertex
// array 0, array buffer 0, texture unit 0 active with texture 0, depth test off, depth writes on,
// face culling off, blending off, depth buffer holding the world's depths.
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/render/InstanceLayout.h"
#include "platform/render/ShaderProgram.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Camera;

class RenderSystem : public EngineSystem {
public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        double collectMs = 0.0; // gathering, culling and sorting the draws, before any GL call
    };

    RenderSystem();
    ~RenderSystem() override;
    void Render() override;
    // A context's first frame waits for nothing it does not show: when covered() says the UI hides the
    // whole screen (the loading screen at the start), that frame only clears, and the world's programs are
    // built and drawn from the next frame on, still under the cover.
    void SkipFirstFrameWhenCovered(std::function<bool()> covered) { _covered = std::move(covered); }
    // Figures of the last frame drawn.
    static const Stats& LastFrame();

private:
    struct DrawItem {
        const Material* material;
        const Mesh* mesh;
        Mat4 model;
        Color tint;
        Color glow;
        float depth; // along the view, for drawing see-through things far to near
    };

    bool Prepare();
    bool SkipUnderCover();
    void Clear();
    void DrawSky(const Camera* camera);
    void Collect(const Camera& camera);
    void DrawItems(const Camera& camera);
    void SetFrameUniforms(const Camera& camera);
    void SetMaterial(const Material& material);
    void UploadInstances();
    void LeaveStateSane();

    ShaderProgram _lit;
    ShaderProgram _sky;
    uint32_t _skyVao = 0;
    uint32_t _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    uint32_t _generation = 0;
    uint32_t _skippedGeneration = 0;
    std::function<bool()> _covered;
    bool _broken = false;
    std::shared_ptr<Mesh> _particleMesh;
    std::shared_ptr<Mesh> _beamMesh;
    std::shared_ptr<Material> _effectMaterial;
    std::vector<DrawItem> _items;
    std::vector<InstanceRecord> _instances;
};
