/*
 * Drains SDL's event queue and turns each event of interest into an input event in the game's
 * terms: pixels from the bottom-left, small finger ids, and buttons 0 to 2. Input events and focus
 * changes go out through TapeHooks, while a quit goes straight to the window and the engine.
 * Positions depend on the current screen size, which is therefore refreshed before the queue is
 * read and again when the window changes size.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/Screen.h"
#include "platform/input/InputState.h"
#include "platform/input/TapeHooks.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace {
// SDL gives window points with the origin top-left; the game wants pixels from the bottom-left.
Vec2 WindowToScreen(int x, int y) {
    // With a ratio of 2 and a height of 1200 pixels, window point (100, 50) becomes (200, 1100).
    float r = Screen::PixelRatio();
    return Vec2(x * r, Screen::Height() - y * r);
}

// SDL gives finger positions as fractions of the window, so no pixel ratio is needed: y 0.25 of
// 1200 pixels becomes 900.
Vec2 FingerToScreen(float x, float y) {
    return Vec2(x * Screen::Width(), (1.0f - y) * Screen::Height());
}

// Numbered left, right, middle, unlike SDL's left, middle, right. Other buttons give -1, which
// PumpEvents drops.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Leaves `key` unset when it returns false, so the result must be tested first. The Android back
// button counts as Escape.
bool MapKey(SDL_Keycode code, KeyCode& key) {
    switch (code) {
    case SDLK_BACKSPACE:
        key = KeyCode::Backspace;
        return true;
    case SDLK_DELETE:
        key = KeyCode::Delete;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        key = KeyCode::Return;
        return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        key = KeyCode::Escape;
        return true;
    case SDLK_TAB:
        key = KeyCode::Tab;
        return true;
    case SDLK_LEFT:
        key = KeyCode::Left;
        return true;
    case SDLK_RIGHT:
        key = KeyCode::Right;
        return true;
    default:
        return false;
    }
}

// SDL numbers fingers with 64-bit ids; the game wants small ints.
int FingerId(SDL_FingerID id) {
    // Keeping the low 31 bits makes the result non-negative, and a finger keeps the same number
    // from down to up.
    return static_cast<int>(id & 0x7fffffff);
}

void Push(InputEvent::Type type, int id, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    TapeHooks::PlatformEvent(e);
}

// A press whose release happens in another window never comes back to us: let go of it here.
void ReleaseEverything() {
    InputState& state = InputState::Get();
    for (int b = 0; b < Input::MOUSE_BUTTONS; ++b) {
        // Button 0 may be held on behalf of a finger. The touch loop below ends that one, so a
        // PointerUp here would release it twice.
        const bool heldByFinger = b == 0 && state.primaryFinger != InputState::NO_FINGER;
        if (state.buttons[b].held && !heldByFinger) Push(InputEvent::Type::PointerUp, b, state.mousePosition);
    }
    for (int i = 0; i < state.touchCount; ++i) {
        const Touch& t = state.touches[i].touch;
        // Touches that stand in for the mouse are skipped for the same reason: the button loop has
        // released them.
        if (t.phase != TouchPhase::Ended && !state.touches[i].fromMouse)
            Push(InputEvent::Type::TouchEnd, t.fingerId, t.position);
    }
}

void SwitchTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}
} // namespace

SdlInput::SdlInput(Engine& engine, SdlWindow& window) : _engine(engine), _window(window) {
    // Text events stay off until the game asks for them through this hook.
    InputState::Get().textInputHook = &SwitchTextInput;
    SDL_StopTextInput();
}

SdlInput::~SdlInput() {
    // InputState outlives this object, so the hook must not be left behind to call SDL later.
    InputState::Get().textInputHook = nullptr;
}

void SdlInput::PumpEvents() {
    _window.RefreshScreenSize();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            _window.MarkClosed();
            _engine.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            TapeHooks::PlatformFocus(_engine, false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            TapeHooks::PlatformFocus(_engine, true);
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) TapeHooks::PlatformFocus(_engine, true);
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The releases go out before the focus change.
                ReleaseEverything();
                TapeHooks::PlatformFocus(_engine, false);
            }
            // Events later in the same batch are then converted with the new size.
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) _window.RefreshScreenSize();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events under this id. The finger cases handle them
            // already, so without this test a tap would count twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            int b = MouseButton(ev.button.button);
            if (b < 0) break;
            auto type =
                ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            Push(type, b, WindowToScreen(ev.button.x, ev.button.y));
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            Push(InputEvent::Type::PointerMove, 0, WindowToScreen(ev.motion.x, ev.motion.y));
            break;
        case SDL_FINGERDOWN:
            Push(InputEvent::Type::TouchBegin, FingerId(ev.tfinger.fingerId),
                 FingerToScreen(ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Push(InputEvent::Type::TouchMove, FingerId(ev.tfinger.fingerId),
                 FingerToScreen(ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_FINGERUP:
            Push(InputEvent::Type::TouchEnd, FingerId(ev.tfinger.fingerId),
                 FingerToScreen(ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_TEXTINPUT: {
            InputEvent e;
            e.type = InputEvent::Type::Text;
            // Copies no terminator and leaves the last byte alone, so the text ends properly only
            // because the event's buffer starts zeroed.
            std::memcpy(e.text, ev.text.text, std::min(std::strlen(ev.text.text), sizeof(e.text) - 1));
            TapeHooks::PlatformEvent(e);
            break;
        }
        case SDL_KEYDOWN: {
            KeyCode key;
            // Only the keys in MapKey pass; typed characters arrive as SDL_TEXTINPUT. Repeats of a
            // held key are not filtered and come through as further Key events.
            if (!MapKey(ev.key.keysym.sym, key)) break;
            InputEvent e;
            e.type = InputEvent::Type::Key;
            e.key = key;
            TapeHooks::PlatformEvent(e);
            break;
        }
        default:
            break;
        }
    }
}
