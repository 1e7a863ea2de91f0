#include "screens/PanelTween.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"

TweenRef PanelTween::SlideX(RectTransform* rect, const Vec2& start, float endX, float duration, Ease ease) {
    // A slide started again replaces the running one, so two never fight over the element.
    Tweens::Kill(rect);
    rect->SetAnchoredPosition(start);
    return Tweens::To([rect] { return rect->AnchoredPosition().x; },
                      [rect](float x) { rect->SetAnchoredPosition(Vec2(x, rect->AnchoredPosition().y)); },
                      endX, duration, rect)
        .SetEase(ease);
}

TweenRef PanelTween::SlideY(RectTransform* rect, const Vec2& start, float endY, float duration, Ease ease) {
    Tweens::Kill(rect);
    rect->SetAnchoredPosition(start);
    return MoveY(rect, endY, duration, ease);
}

TweenRef PanelTween::MoveY(RectTransform* rect, float endY, float duration, Ease ease) {
    return Tweens::To([rect] { return rect->AnchoredPosition().y; },
                      [rect](float y) { rect->SetAnchoredPosition(Vec2(rect->AnchoredPosition().x, y)); },
                      endY, duration, rect)
        .SetEase(ease);
}

TweenRef PanelTween::ScaleIn(RectTransform* rect, float duration, Ease ease) {
    Tweens::Kill(rect);
    GameObject& o = rect->Object();
    o.SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));
    return Tweens::To([&o] { return o.LocalScale().x; }, [&o](float s) { o.SetLocalScale(Vec3(s, s, 1.0f)); },
                      1.0f, duration, rect)
        .SetEase(ease);
}

float PanelTween::ScreenWidth() {
    return static_cast<float>(Screen::Width());
}
