#include "platform/Button.h"

Button::Listener Button::_everyClick;

void Button::SetEveryClickListener(Listener listener) {
    _everyClick = std::move(listener);
}

void Button::Click() {
    if (!CanAct()) return;
    if (_everyClick) _everyClick();
    // A listener may add listeners or close the panel; walk by index over the listeners present now.
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
        Listener listener = _listeners[i];
        if (listener) listener();
    }
}
