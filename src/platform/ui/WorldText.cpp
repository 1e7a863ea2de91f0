#include "platform/WorldText.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/ui/TextMesh.h"

#include <algorithm>
#include <vector>

namespace {
struct View {
    Mat4 viewProjection{1.0f};
    Vec3 position{0.0f};
    bool set = false;
};

View& CurrentView() {
    static View view;
    return view;
}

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

void WorldText::SetCamera(const Mat4& viewProjection, const Vec3& cameraPosition) {
    CurrentView() = {viewProjection, cameraPosition, true};
}

void WorldText::ClearCamera() { CurrentView().set = false; }

bool WorldText::ScreenPlacement(Vec2& screenPoint, float& pixelSize) const {
    const View& view = CurrentView();
    if (!view.set) return false;
    const Vec3 world = Object().TransformPoint(_offset);
    const Vec4 clip = view.viewProjection * Vec4(world, 1.0f);
    if (clip.w <= 1e-4f) return false;
    const Vec3 ndc = Vec3(clip) / clip.w;
    const Vec2 screen = Canvas::ScreenSize();
    screenPoint = Vec2((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y);
    const float distance = std::max(glm::length(world - view.position), 1e-3f);
    pixelSize = _size * (_referenceDistance / distance) * (screen.y / REFERENCE_SCREEN_HEIGHT);
    return true;
}

void WorldText::AppendAll(UiMesh& mesh, const Vec2& screenSize) {
    for (const WorldText* label : Registry()) {
        if (!label->IsActiveAndEnabled() || label->_text.empty()) continue;
        Vec2 point;
        float size = 0.0f;
        if (!label->ScreenPlacement(point, size) || size < 1.0f) continue;
        TextStyle style;
        style.size = size;
        style.color = label->_color;
        style.outlineColor = label->_outlineColor;
        style.outlineWidth = label->_outlineWidth * size / std::max(label->_size, 1.0f);
        const UiRect rect{{point.x, screenSize.y - point.y}, Vec2(0.0f)};
        AppendTextMesh(mesh, style, label->_text, rect, Vec2(1.0f));
    }
}
