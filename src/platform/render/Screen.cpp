/*
 * Keeps the drawable size in pixels and the pixels-per-window-point ratio in process-wide
 * variables; SetSize raises each dimension to at least 1.
 */
#include "platform/Screen.h"

#include <algorithm>

namespace {
int g_width = 540;
int g_height = 960;
float g_pixelRatio = 1.0f;
} // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}
float Screen::PixelRatio() {
    return g_pixelRatio;
}

void Screen::SetSize(int width, int height, float pixelRatio) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
    g_pixelRatio = pixelRatio > 0.0f ? pixelRatio : 1.0f;
}
