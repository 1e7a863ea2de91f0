#pragma once
// The headless engine (its backend reads injected input) with UI canvases at a chosen screen size.
#include "support/EngineTest.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"

class UiTest : public EngineTest {
protected:
    UiTest() {
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }
    ~UiTest() override {
        Input::Reset();
        Screen::SetSize(540, 960);
    }

    Canvas* MakeCanvas(int sortOrder = 0) {
        Canvas* c = GetScene().CreateObject("Canvas")->AddComponent<Canvas>();
        c->SetSortOrder(sortOrder);
        return c;
    }
    GameObject* Widget(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size, const char* name = "Widget") {
        GameObject* o = GetScene().CreateObject(name, parent);
        o->AddComponent<RectTransform>()->Place(anchor, position, size);
        return o;
    }
    // A finger's tap at a screen point, with the frames it takes to be seen.
    void Tap(Vec2 screenPoint) {
        InputInjector::Tap(screenPoint.x, screenPoint.y);
        Frames(2);
    }
    void Press(Vec2 p) {
        InputInjector::PointerDown(p.x, p.y);
        Frames(1);
    }
    void Release(Vec2 p) {
        InputInjector::PointerUp(p.x, p.y);
        Frames(1);
    }
};
