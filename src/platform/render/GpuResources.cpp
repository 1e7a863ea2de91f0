/*
 * Makes the GL copies of meshes and textures when they are first asked for and reuses them while
 * their generation matches the current context. Each copy's names and generation live in the
 * record its mesh or texture holds. Names from a replaced context are forgotten rather than
 * deleted, because the same numbers may belong to other objects in the new one.
 */
#include "platform/render/GpuResources.h"

#include "platform/render/GlApi.h"
#include "platform/render/GlContext.h"
#include "platform/render/InstanceLayout.h"
#include "platform/render/MipChain.h"

#include <cstddef>

namespace {
bool Current(uint32_t generation) {
    return GlContext::Alive() && generation == GlContext::Generation();
}
} // namespace

// An existing copy is bound without comparing its vertices with the mesh's; only a missing or
// stale one is uploaded.
void GpuResources::BindMesh(const Mesh& mesh) {
    Mesh::Gpu& gpu = mesh.GpuData();
    if (gpu.vao != 0 && Current(gpu.generation)) {
        glBindVertexArray(gpu.vao);
        return;
    }
    gpu.generation = GlContext::Generation();
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first; later draws then need only
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(POSITION);
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so the
    // vertex buffer must still be bound here.
    glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(NORMAL);
    glVertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(UV);
    glVertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    InstanceLayout::EnableIn(gpu.vao);
}

uint32_t GpuResources::TextureName(const Texture& texture) {
    Texture::Gpu& gpu = texture.GpuData();
    const bool fresh = gpu.name == 0 || !Current(gpu.generation);
    const bool dirty = texture.ConsumeDirty();
    // A stale name is not deleted, as it came from another context.
    if (!fresh && dirty) {
        // A texture's storage is fixed once made: new pixels get a new texture.
        glDeleteTextures(1, &gpu.name);
    }
    if (fresh || dirty) {
        gpu.generation = GlContext::Generation();
        glGenTextures(1, &gpu.name);
    }
    // Bound on every call, so the caller finds the texture on the active unit even when nothing is
    // uploaded.
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    if (fresh || dirty) {
        // Crisp textures sample level 0 only, so they need no smaller levels.
        MipChain::Upload(GL_RGBA8, GL_RGBA, 4, texture.Width(), texture.Height(), texture.Pixels().data(),
                         texture.smooth ? -1 : 0);
        // Wrap and filters are set only along with an upload, so changing repeat or smooth alone
        // does not reach an existing copy.
        GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // A mipmap filter on a texture with level 0 alone would leave it incomplete, hence plain
        // GL_NEAREST for crisp ones.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        texture.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.smooth ? GL_LINEAR : GL_NEAREST);
    }
    return gpu.name;
}

// The record is reset even when nothing could be deleted, so stale names are not kept.
void GpuResources::Release(Mesh::Gpu& gpu) {
    if (gpu.vao != 0 && Current(gpu.generation)) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    gpu = Mesh::Gpu{};
}

void GpuResources::Release(Texture::Gpu& gpu) {
    if (gpu.name != 0 && Current(gpu.generation)) glDeleteTextures(1, &gpu.name);
    gpu = Texture::Gpu{};
}
