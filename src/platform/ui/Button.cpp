#include "platform/Button.h"

void Button::Click() {
    if (!CanAct()) return;
    // A listener may add listeners or close the panel; walk by index over the listeners present now.
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
        Listener listener = _listeners[i];
        if (listener) listener();
    }
}
