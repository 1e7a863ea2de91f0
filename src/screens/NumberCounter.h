#pragma once
// Counts a number label up or down, a step every 1/countFPS seconds, so a whole count takes about
// duration seconds.
#include "platform/Component.h"

#include <string>

class Text;

class NumberCounter : public Component {
public:
    Text* text = nullptr;
    int countFPS = 30;
    float duration = 1.0f;

    // Writes currentValue at once, then counts to newValue. format: "0" stands for the number, text in
    // single quotes is literal ("0'%'" writes 33%).
    void UpdateText(int currentValue, int newValue, const std::string& format);
    // The number written with a format of this kind.
    static std::string Format(int value, const std::string& format);

protected:
    void OnDisable() override;

private:
    Routine CountText(int newValue, std::string format);
    void Write(int value, const std::string& format);

    int _value = 0;
    RoutineHandle countingCoroutine;
};
