/*
 * Queues short labels in a fixed static array and later turns them into outlined text. Draw takes
 * the next entry, AppendMesh lays out the queued ones without removing them, and Clear empties the
 * queue, so labels persist until it is called.
 */
#include "platform/OverlayLabel.h"

#include "platform/Engine.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// Holds its own copy of the text, so the caller's string may go away after Draw.
struct Entry {
    std::array<char, OverlayLabel::MAX_CHARS + 1> text{};
    size_t length = 0;
    Vec2 topLeft{0.0f};
    float size = 50.0f;
    Color color{1.0f};
};

struct Queue {
    std::array<Entry, OverlayLabel::MAX_LABELS> entries;
    int count = 0;
};

Queue& Labels() {
    static Queue queue;
    return queue;
}
} // namespace

void OverlayLabel::Draw(std::string_view text, const Vec2& topLeft, float size, const Color& color) {
    if (Engine::Exists()) UiEvents::Attach(Engine::Get());
    Queue& q = Labels();
    // Labels beyond the capacity are dropped silently.
    if (q.count >= MAX_LABELS) return;
    Entry& e = q.entries[q.count++];
    // Longer text is cut at MAX_CHARS bytes. The stored length marks the end, as older bytes may
    // remain behind it.
    e.length = std::min(text.size(), static_cast<size_t>(MAX_CHARS));
    std::memcpy(e.text.data(), text.data(), e.length);
    e.topLeft = topLeft;
    e.size = size;
    e.color = color;
}

int OverlayLabel::Count() { return Labels().count; }

std::string_view OverlayLabel::TextAt(int index) {
    const Queue& q = Labels();
    if (index < 0 || index >= q.count) return {};
    return std::string_view(q.entries[index].text.data(), q.entries[index].length);
}

// Only the count is reset; a view from TextAt changes once its entry is reused.
void OverlayLabel::Clear() { Labels().count = 0; }

void OverlayLabel::AppendMesh(UiMesh& mesh, float screenHeight) {
    const Queue& q = Labels();
    for (int i = 0; i < q.count; ++i) {
        const Entry& e = q.entries[i];
        TextStyle style;
        style.size = e.size;
        style.alignment = TextAnchor::UpperLeft;
        style.color = e.color;
        style.outlineColor = Color(0.18f, 0.14f, 0.34f, 1.0f);
        style.outlineWidth = e.size * 0.1f;
        const std::string_view text(e.text.data(), e.length);
        const Vec2 size = MeasureText(style, text, 0.0f);
        // Positions count down from the top, the mesh up from the bottom: 20 down on a height of
        // 1000, with text 50 high, starts at 930.
        const UiRect rect{{e.topLeft.x, screenHeight - e.topLeft.y - size.y}, size};
        AppendTextMesh(mesh, style, text, rect, Vec2(1.0f));
    }
}
