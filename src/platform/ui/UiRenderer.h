#pragma once
// Draws the UI over the 3D picture: every canvas, world label and overlay label of the frame in one
// buffer, with the sprite atlas and the glyph atlas bound together, so a whole screen is one draw call.
// Created by the windowed backend after the 3D renderer and before the present step.
#include "platform/Engine.h"
#include "platform/ui/UiMesh.h"

#include <cstdint>

class UiRenderer : public EngineSystem {
public:
    UiRenderer();
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void PrepareRender() override;
    void Render() override;

    // This frame's UI hides everything under it (see UiCover).
    bool CoversScreen() const { return _mesh.Cover() != nullptr; }

    int LastDrawCalls() const { return _drawCalls; }
    int LastQuadCount() const { return _mesh.QuadCount(); }

private:
    bool EnsureResources();
    void UploadTextures();

    UiMesh _mesh;
    uint32_t _program = 0;
    uint32_t _vao = 0;
    uint32_t _vbo = 0;
    uint32_t _ibo = 0;
    uint32_t _spriteTexture = 0;
    uint32_t _glyphTexture = 0;
    int _screenLocation = -1;
    uint32_t _generation = 0;
    int _drawCalls = 0;
    bool _failed = false;
};
