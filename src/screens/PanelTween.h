#pragma once
// The entry slides every panel uses: an element is put at its start anchored position and one
// coordinate is tweened back to its default. The rectangle is the tween's target, so
// Tweens::Kill(rect) stops the slide where it is.
#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Tween.h"

class RectTransform;

class PanelTween {
public:
    // Places rect at start, then tweens its anchored x to endX.
    static TweenRef SlideX(RectTransform* rect, const Vec2& start, float endX, float duration, Ease ease);
    // Places rect at start, then tweens its anchored y to endY.
    static TweenRef SlideY(RectTransform* rect, const Vec2& start, float endY, float duration, Ease ease);
    // Tweens the anchored y from where it is to endY.
    static TweenRef MoveY(RectTransform* rect, float endY, float duration, Ease ease);
    // Sets the rectangle's object to scale 0, then tweens it to scale 1 (a window popping in).
    static TweenRef ScaleIn(RectTransform* rect, float duration, Ease ease);
    // The screen's width in the screen layer's canvas units: how far off screen the side slides start.
    static float ScreenWidth();
};
