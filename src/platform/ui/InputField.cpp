/*
 * Holds a text field's contents, focus and caret blink, and mirrors them to its text component and
 * placeholder. One global pointer names the focused field; typing, backspace and submit do nothing
 * without focus. Typing and backspace report changes to the listener, while SetText changes the
 * text silently.
 */
#include "platform/InputField.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/Time.h"

#include <cmath>

namespace {
InputField* g_focused = nullptr;
constexpr double BLINK_SECONDS = 0.53;

bool Takes(char c, bool digitsOnly) {
    if (digitsOnly) return c >= '0' && c <= '9';
    // Bytes of 128 and above pass, so UTF-8 text gets through byte by byte; control characters do
    // not.
    return static_cast<unsigned char>(c) >= 32 && c != 127;
}

// A typed '-' is a digit field's sign, only at the start.
bool TakesSign(char c, bool digitsOnly, const std::string& text) { return digitsOnly && c == '-' && text.empty(); }
} // namespace

InputField* InputField::FocusedField() { return g_focused; }

void InputField::SetText(std::string_view text) {
    _text.clear();
    for (char c : text)
        if (Takes(c, _digitsOnly) || TakesSign(c, _digitsOnly, _text)) _text.push_back(c);
    // The limit counts bytes; zero or less means no limit.
    if (_limit > 0 && static_cast<int>(_text.size()) > _limit) _text.resize(_limit);
    Refresh();
}

void InputField::Focus() {
    if (!CanAct()) return;
    // The old field goes first: its Unfocus stops text input, which would otherwise end the input
    // started below.
    if (g_focused && g_focused != this) g_focused->Unfocus();
    g_focused = this;
    _focused = true;
    _focusTime = Time::UnscaledNow();
    Input::StartTextInput();
    Refresh();
}

void InputField::Unfocus() {
    // Only the focused field stops text input, so disabling another one does not interrupt typing.
    if (g_focused == this) {
        g_focused = nullptr;
        Input::StopTextInput();
    }
    _focused = false;
    Refresh();
}

void InputField::Type(std::string_view typed) {
    if (!_focused) return;
    bool changed = false;
    for (char c : typed) {
        if (_limit > 0 && static_cast<int>(_text.size()) >= _limit) break;
        if (!Takes(c, _digitsOnly) && !TakesSign(c, _digitsOnly, _text)) continue;
        _text.push_back(c);
        changed = true;
    }
    if (!changed) return;
    _focusTime = Time::UnscaledNow();
    Refresh();
    // Called once for the whole batch, after the display is up to date.
    if (_onChanged) _onChanged(_text);
}

void InputField::Backspace() {
    if (!_focused || _text.empty()) return;
    // Drop a whole UTF-8 sequence, not one byte of it.
    size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    // For an "a" followed by a two-byte letter, end steps from 2 to 1 and "a" remains.
    _text.resize(end);
    Refresh();
    if (_onChanged) _onChanged(_text);
}

void InputField::Submit() {
    if (!_focused) return;
    // Focus is dropped before the listener runs, so a listener that focuses a field again is not
    // undone.
    Unfocus();
    if (_onSubmit) _onSubmit(_text);
}

bool InputField::CursorVisible() const {
    if (!_focused) return false;
    const double t = Time::UnscaledNow() - _focusTime;
    // Shown for the first half of each cycle: hidden at 0.7 seconds, shown again at 1.2. Typing
    // restarts the cycle, keeping the caret visible.
    return std::fmod(t, 2.0 * BLINK_SECONDS) < BLINK_SECONDS;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

void InputField::OnDestroy() {
    if (g_focused != this) return;
    g_focused = nullptr;
    Input::StopTextInput();
}

void InputField::LateUpdate() {
    if (_textComponent) _textComponent->SetCaret(CursorVisible());
}

void InputField::Refresh() {
    if (_textComponent && _textComponent->GetText() != _text) _textComponent->SetText(_text);
    if (_textComponent) _textComponent->SetCaret(CursorVisible());
    if (_placeholder) _placeholder->Object().SetActive(_text.empty() && !_focused);
}
