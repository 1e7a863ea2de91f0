#pragma once
// A tappable button: a press and a release on it call its click listeners in the order they were added.
#include "platform/Selectable.h"

#include <functional>
#include <vector>

class Button : public Selectable {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    // Calls the listeners (when interactable and active), as a tap would.
    void Click() override;
    // Called before the listeners of any button that acts on a click (the game answers every tap with a
    // sound); empty to stop.
    static void SetEveryClickListener(Listener listener);

private:
    std::vector<Listener> _listeners;
    static Listener _everyClick;
};
