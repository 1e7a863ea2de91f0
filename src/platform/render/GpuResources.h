#pragma once
// GPU copies of meshes and textures, made on first draw in the current context and freed with their
// owner (if that context still lives).
#include "platform/Mesh.h"
#include "platform/Texture.h"

class GpuResources {
public:
    // Attribute locations of the vertices (the per-instance ones are in InstanceLayout.h).
    static constexpr unsigned POSITION = 0, NORMAL = 1, UV = 2;

    // Binds the mesh's vertex array, uploading it first if needed.
    static void BindMesh(const Mesh& mesh);
    // The texture's GL name, uploaded (or refreshed after MarkDirty) if needed.
    static uint32_t TextureName(const Texture& texture);
    static void Release(Mesh::Gpu& gpu);
    static void Release(Texture::Gpu& gpu);
};
