#pragma once
// The UI atlas: one RGBA picture and a JSON index of named sprites (content/ui/atlas.png and atlas.json).
#include "platform/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SpriteAtlas {
public:
    // The game's atlas, loaded from the content folder on first use.
    static SpriteAtlas& Default();

    // Reads the index and the picture; a missing or broken file logs one line and leaves what loaded.
    bool Load(const std::string& indexPath, const std::string& imagePath);
    // Reads only the index (headless runs never need the pixels).
    bool LoadIndex(const std::string& indexPath);
    bool LoadedIndex() const { return !_sprites.empty(); }

    // The sprite with this name, or null (logged once per missing name).
    const Sprite* Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    const std::vector<std::string>& Names() const { return _names; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    // RGBA8 rows from the top; empty until the picture is loaded.
    const std::vector<uint8_t>& Pixels() const;
    // Loads the picture named by the index if it is not loaded yet.
    bool EnsurePixels();
    // A white texel's coordinates, for untextured quads.
    Vec2 WhiteUv() const { return _whiteUv; }

private:
    std::unordered_map<std::string, Sprite> _sprites;
    std::vector<std::string> _names;
    std::string _imagePath;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    Vec2 _whiteUv{0.0f};
    mutable std::vector<std::string> _reportedMissing;
};
