/*
 * Steps a label from one number to another in a coroutine that UpdateText starts, replacing a
 * count still running. The two share _value as the starting number and countingCoroutine as the
 * handle of the running count. countFPS and duration must be positive, since both are divisors.
 */
#include "screens/NumberCounter.h"

#include "platform/Text.h"

#include <algorithm>
#include <cmath>

std::string NumberCounter::Format(int value, const std::string& format) {
    std::string out;
    bool quoted = false;
    bool written = false;
    for (char c : format) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (c == '0' && !quoted) {
            // Later unquoted zeros are dropped: "00" with 7 gives "7", while "0'0'" gives "70".
            if (!written) out += std::to_string(value);
            written = true;
        } else {
            out += c;
        }
    }
    return out;
}

void NumberCounter::Write(int value, const std::string& format) {
    if (text) text->SetText(Format(value, format));
}

void NumberCounter::UpdateText(int currentValue, int newValue, const std::string& format) {
    Write(currentValue, format);
    // CountText takes its start from _value, so this must precede StartRoutine.
    _value = currentValue;
    if (countingCoroutine) StopRoutine(countingCoroutine);
    countingCoroutine = StartRoutine(CountText(newValue, format));
    _value = newValue;
}

Routine NumberCounter::CountText(int newValue, std::string format) {
    const float stepTime = 1.0f / static_cast<float>(countFPS);
    int previous = _value;
    const float raw = static_cast<float>(newValue - previous) / (duration * static_cast<float>(countFPS));
    // Rounding away from zero keeps the step from being 0 when the numbers differ. With the
    // defaults, 0 to 33 gives 1.1, so the step is 2, and the clamp below turns the last 34 into
    // 33.
    const int step = static_cast<int>(raw >= 0.0f ? std::ceil(raw) : std::floor(raw));
    if (previous < newValue) {
        do {
            previous = std::min(previous + step, newValue);
            Write(previous, format);
            co_await Wait(stepTime);
        } while (previous < newValue);
    } else if (previous > newValue) {
        do {
            previous = std::max(previous + step, newValue);
            Write(previous, format);
            co_await Wait(stepTime);
        } while (previous > newValue);
    }
    countingCoroutine = {};
}

void NumberCounter::OnDisable() {
    if (countingCoroutine) StopRoutine(countingCoroutine);
    countingCoroutine = {};
}
