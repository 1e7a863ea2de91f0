/*
 * Losing the context clears only the flag; the number moves on when the next context is created.
 */
#include "platform/render/GlContext.h"

namespace {
bool g_alive = false;
uint32_t g_generation = 0;
} // namespace

bool GlContext::Alive() {
    return g_alive;
}
uint32_t GlContext::Generation() {
    return g_generation;
}

void GlContext::MarkCreated() {
    g_alive = true;
    ++g_generation;
}

void GlContext::MarkLost() {
    g_alive = false;
}
