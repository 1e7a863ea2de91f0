#pragma once
// The shapes that units and their effects need beyond the engine's primitives. Built once and shared.
#include "platform/Mesh.h"

#include <memory>

class UnitMeshes {
public:
    // A patch of a sphere of the given radius, facing +z, width and height measured across it, with its
    // texture's left edge on the unit's right (+x) so that a face reads the right way round from in front.
    static std::shared_ptr<Mesh> FaceCap(float radius, float width, float height);
    // Flat, thick shapes lying in the xy plane, about one unit across.
    static const std::shared_ptr<Mesh>& Heart();
    static const std::shared_ptr<Mesh>& Star();
    static const std::shared_ptr<Mesh>& LetterZ();
    static const std::shared_ptr<Mesh>& Ring();
    static const std::shared_ptr<Mesh>& Puff();
};
