/*
 * Projects text labels that stand in the world onto the screen and writes them into one mesh. A
 * label enters a shared registry when constructed and leaves it when destroyed, so AppendAll can
 * walk the live ones. For an enabled label with text, ScreenPlacement supplies the point and the
 * pixel size.
 */
#include "platform/WorldText.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/ui/TextMesh.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<WorldText*>& Registry() {
    static std::vector<WorldText*> labels;
    return labels;
}

constexpr float REFERENCE_SCREEN_HEIGHT = 1920.0f;
} // namespace

WorldText::WorldText() { Registry().push_back(this); }

WorldText::~WorldText() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void WorldText::SetText(std::string_view text) {
    if (_text != text) _text.assign(text.data(), text.size());
}

bool WorldText::ScreenPlacement(Vec2& screenPoint, float& pixelSize) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vec3 world = Object().TransformPoint(_offset);
    const Vec3 screen = camera->WorldToScreenPoint(world);
    // A label behind the camera or inside the near plane is refused, as its projection would land
    // on a false point.
    if (screen.z <= camera->nearClipPlane) return false;
    screenPoint = Vec2(screen);
    const float distance = std::max(glm::length(world - camera->Object().Position()), 1e-3f);
    // At the reference distance on a screen 960 pixels high, a size of 58 gives 58 * 1 * 0.5 = 29
    // pixels.
    pixelSize = _size * (_referenceDistance / distance) * (Canvas::ScreenSize().y / REFERENCE_SCREEN_HEIGHT);
    return true;
}

void WorldText::AppendAll(UiMesh& mesh) {
    for (const WorldText* label : Registry()) {
        if (!label->IsActiveAndEnabled() || label->_text.empty()) continue;
        Vec2 point;
        float size = 0.0f;
        if (!label->ScreenPlacement(point, size) || size < 1.0f) continue;
        TextStyle style;
        style.size = size;
        style.color = label->_color;
        style.outlineColor = label->_outlineColor;
        // The outline scales with the glyphs: size 58 drawn at 29 pixels halves its width.
        style.outlineWidth = label->_outlineWidth * size / std::max(label->_size, 1.0f);
        const UiRect rect{point, Vec2(0.0f)};
        AppendTextMesh(mesh, style, label->_text, rect, Vec2(1.0f));
    }
}
