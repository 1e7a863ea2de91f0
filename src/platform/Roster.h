#pragma once
// Every live instance of one kind of component, in the order they were made. Each member knows its place
// in the list, so leaving costs the same however long the list is: a level of thousands of renderers is
// taken down without searching the list once for each. The gaps left are closed, keeping the order, the
// next time the list is read.
#include <cstddef>
#include <vector>

template <class T> class Roster {
public:
    // Adds item at the end. place is the item's own record of where it is; the roster keeps it current.
    void Add(T* item, size_t& place) {
        place = _items.size();
        _items.push_back(item);
        _places.push_back(&place);
    }

    void Remove(size_t place) {
        _items[place] = nullptr;
        ++_gaps;
    }

    // The members, in the order they were made.
    const std::vector<T*>& Members() {
        if (_gaps > 0) CloseGaps();
        return _items;
    }

private:
    void CloseGaps() {
        size_t kept = 0;
        for (size_t i = 0; i < _items.size(); ++i) {
            if (!_items[i]) continue;
            _items[kept] = _items[i];
            _places[kept] = _places[i];
            *_places[kept] = kept;
            ++kept;
        }
        _items.resize(kept);
        _places.resize(kept);
        _gaps = 0;
    }

    std::vector<T*> _items;
    std::vector<size_t*> _places;
    size_t _gaps = 0;
};
