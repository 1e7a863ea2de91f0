#pragma once
// Immediate-mode labels over everything (the frame-rate label): call Draw every frame the label should
// show, from a frame or late tick. Positions are screen pixels, origin at the top left.
#include "platform/Math.h"

#include <string_view>

class UiMesh;

class OverlayLabel {
public:
    // Queues a label for this frame's picture, its top-left corner at topLeft.
    static void Draw(std::string_view text, const Vec2& topLeft, float size = 50.0f,
                     const Color& color = Color(1.0f));
    // Labels queued since the frame began.
    static int Count();
    // The text of a queued label (for tests), empty past the count.
    static std::string_view TextAt(int index);
    // Drops the queue (the start of every frame).
    static void Clear();
    // Appends the queued labels in screen pixels (y up) for a screen of the given height.
    static void AppendMesh(UiMesh& mesh, float screenHeight);

    static constexpr int MAX_LABELS = 32;
    static constexpr int MAX_CHARS = 127;
};
