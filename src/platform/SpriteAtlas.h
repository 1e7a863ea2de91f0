#pragma once
// The UI atlas: one RGBA picture and a JSON index of named sprites (content/ui/atlas.texture, a texture
// file spritegen writes, and atlas.json).
#include "platform/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    ~SpriteAtlas();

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
    // Mip levels the UI samples below the picture. Phones draw the UI at about half the atlas's size; two
    // levels keep thin outlines smooth there, and stopping at two keeps neighbouring sprites (4 texels
    // apart) from bleeding into each other.
    static constexpr int MIP_LEVELS = 2;
    // The picture halved MIP_LEVELS times, made with the pixels; empty until they are loaded.
    const std::vector<std::vector<uint8_t>>& SmallerLevels() const { return _levels; }
    // Loads the picture named by the index, and its smaller levels, if it is not loaded yet.
    bool EnsurePixels();
    // Frees the pixels and levels once the GPU holds its copy (19 MiB for the shipped atlas); EnsurePixels
    // reads the file again should a new GL context need them.
    void ReleasePixels();
    // Starts reading the picture (and making its levels) on a worker thread while the window and its
    // renderer start, so that EnsurePixels only waits for what is left; the pixels and log lines are the
    // same as without it. The browser build has no worker threads and decodes when the pixels are first
    // needed.
    void StartDecodingPixels();
    // Why the picture did not load, in a few words (empty when it did or was not tried).
    const std::string& Problem() const { return _problem; }
    // A white texel's coordinates, for untextured quads.
    Vec2 WhiteUv() const { return _whiteUv; }

private:
    // The file's bytes decoded, or why not; made the same way on the worker thread and on the caller's.
    struct Decoded {
        bool missing = false;
        std::string problem;
        std::vector<uint8_t> rgba;
        std::vector<std::vector<uint8_t>> levels;
    };
    static Decoded Decode(const std::string& path, int width, int height);
    void StopDecoding();

    std::unordered_map<std::string, Sprite> _sprites;
    std::vector<std::string> _names;
    std::string _imagePath;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    std::vector<std::vector<uint8_t>> _levels;
    Vec2 _whiteUv{0.0f};
    std::string _problem;
    mutable std::vector<std::string> _reportedMissing;
#ifndef __EMSCRIPTEN__
    std::thread _decoder;
    Decoded _decoded; // written by _decoder, read only after joining it
#endif
};
