#pragma once
// A one-line text entry: a tap focuses it and starts the platform's text input; typed characters go to
// its text (digits only when asked); Enter calls the submit action; a tap elsewhere drops the focus.
// A focused field shows a blinking cursor after its text.
#include "platform/Selectable.h"

#include <functional>
#include <string>
#include <string_view>

class Text;

class InputField : public Selectable {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    bool DigitsOnly() const { return _digitsOnly; }
    void SetDigitsOnly(bool on) { _digitsOnly = on; }
    void SetCharacterLimit(int limit) { _limit = limit; }
    // The label that shows the text, and one shown while the text is empty.
    void SetTextComponent(Text* text) { _textComponent = text; Refresh(); }
    void SetPlaceholder(Text* placeholder) { _placeholder = placeholder; Refresh(); }
    Text* TextComponent() const { return _textComponent; }

    void SetOnSubmit(std::function<void(const std::string&)> fn) { _onSubmit = std::move(fn); }
    void SetOnValueChanged(std::function<void(const std::string&)> fn) { _onChanged = std::move(fn); }

    bool Focused() const { return _focused; }
    void Focus();
    void Unfocus();
    // Typed text (UTF-8); characters the field does not take are dropped.
    void Type(std::string_view typed);
    void Backspace();
    // Enter: calls the submit action with the text and drops the focus.
    void Submit();
    // Whether the blinking cursor is in its visible half right now.
    bool CursorVisible() const;

    void Click() override { Focus(); }

    // The field that has the focus, or null.
    static InputField* FocusedField();

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Refresh();
    std::string _text;
    bool _digitsOnly = false;
    int _limit = 0;
    bool _focused = false;
    double _focusTime = 0.0;
    Text* _textComponent = nullptr;
    Text* _placeholder = nullptr;
    std::function<void(const std::string&)> _onSubmit;
    std::function<void(const std::string&)> _onChanged;
};
