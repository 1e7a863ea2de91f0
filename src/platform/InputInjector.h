#pragma once
// Feeds input as a finger or a mouse would: tests and the autoplay call these and the events go through
// the same queue as the platform's, consumed at the start of the next frame. Positions are pixels, origin
// bottom-left, like Input::MousePosition. A press and a release of the same button or finger never land
// in one frame: the release waits for the next frame, so a Tap is seen as down, then up.
#include "platform/Input.h"

#include <string_view>

class InputInjector {
public:
    static void PointerDown(float x, float y, int button = 0);
    static void PointerMove(float x, float y);
    static void PointerUp(float x, float y, int button = 0);
    // PointerDown then PointerUp at the same place (seen over two frames).
    static void Tap(float x, float y);

    static void TouchBegin(int fingerId, float x, float y);
    static void TouchMove(int fingerId, float x, float y);
    static void TouchEnd(int fingerId, float x, float y);

    static void Text(std::string_view utf8);
    static void Key(KeyCode key);
};
