#pragma once
// What runs when a press of a button is accepted: the button's own action first, then any handler added
// later (the tutorial's), in the order added.
#include <functional>
#include <vector>

class Enemy;

class PressAction {
public:
    using Handler = std::function<void(Enemy*)>;

    void Add(Handler handler) {
        if (handler) _handlers.push_back(std::move(handler));
    }
    void operator()(Enemy* enemy) const {
        for (size_t i = 0; i < _handlers.size(); ++i)
            _handlers[i](enemy);
    }
    int Count() const { return static_cast<int>(_handlers.size()); }

private:
    std::vector<Handler> _handlers;
};
