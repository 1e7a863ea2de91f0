#pragma once
// Whether a GL context is current, and which one: meshes and textures upload lazily and re-upload when a
// new context replaces the old (another window in the same process, tests).
#include <cstdint>

class GlContext {
public:
    static bool Alive();
    // Counts contexts; GPU copies made under another generation are stale.
    static uint32_t Generation();
    static void MarkCreated();
    static void MarkLost();
};
