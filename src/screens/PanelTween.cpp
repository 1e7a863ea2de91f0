#include "screens/PanelTween.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "screens/UIController.h"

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
    // The slides move anchored positions, which are canvas units: a screen width in pixels would start
    // them only half off a screen narrower than the canvas's reference width.
    const UIController* ui = UIController::uIController;
    const Canvas* canvas = ui ? ui->Object().GetComponent<Canvas>() : nullptr;
    return canvas ? canvas->Size().x : static_cast<float>(Screen::Width());
}
