/*
 * Maps sprite names to boxes in one shared picture, and loads that picture separately from the
 * index. LoadIndex reads names, boxes and borders; the pixels follow through EnsurePixels, which
 * decodes on the spot or collects what StartDecodingPixels began on a worker thread. The worker
 * writes only _decoded, and the owner reads that only after joining, so no lock is needed.
 * ReleasePixels drops the pixels while the sprites stay usable, and a later EnsurePixels decodes
 * them again.
 */
#include "platform/SpriteAtlas.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/render/MipChain.h"
#include "platform/render/TextureFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
// No atlas is larger than this many pixels a side; a bigger number is no size at all.
constexpr int MAX_ATLAS_SIDE = TextureFile::MAX_SIDE;

// An absent or refused number counts as 0. For w or h that gets the sprite skipped in LoadIndex,
// while for x or y it means the atlas edge.
float Number(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() ? JsonText::FloatWithin(*it, MAX_ATLAS_SIDE).value_or(0.0f) : 0.0f;
}

// A side of the picture in pixels; 0 (refused) for what is no whole size a picture can have, rather than
// casting a huge or infinite number to int.
int Side(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() ? JsonText::WholeWithin(*it, 0, MAX_ATLAS_SIDE).value_or(0) : 0;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

// The index is tried once, whether or not it loads; later calls return the same object without
// touching the file.
SpriteAtlas& SpriteAtlas::Default() {
    static SpriteAtlas atlas;
    static bool tried = false;
    if (!tried) {
        tried = true;
        atlas.LoadIndex(ContentFolder::File("ui/atlas.json"));
    }
    return atlas;
}

// Destroying a std::thread that is still joinable ends the process, and the worker writes into
// this object, so it has to finish first.
SpriteAtlas::~SpriteAtlas() {
    StopDecoding();
}

bool SpriteAtlas::LoadIndex(const std::string& indexPath) {
    // A running worker is decoding the picture of the previous index; its result must not be taken
    // for the new one.
    StopDecoding();
    const auto text = Files::ReadText(indexPath);
    if (!text) {
        Log::Info("UI atlas index missing: " + indexPath);
        return false;
    }
    const nlohmann::json doc = JsonText::ParseOrDiscarded(*text);
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        Log::Info("UI atlas index is not readable: " + indexPath);
        return false;
    }
    _width = Side(doc, "width");
    _height = Side(doc, "height");
    if (_width <= 0 || _height <= 0) {
        Log::Info("UI atlas index has no size: " + indexPath);
        return false;
    }
    const auto image = doc.find("image");
    const std::string imageName =
        image != doc.end() && image->is_string() ? image->get<std::string>() : std::string("atlas.texture");
    // The picture sits beside its index; a name leading elsewhere is refused.
    if (!ContentFolder::StaysInside(imageName)) {
        Log::Info("UI atlas index names a picture outside its folder: " + indexPath);
        return false;
    }
    _imagePath = DirectoryOf(indexPath) + imageName;
    _sprites.clear();
    _names.clear();
    for (const auto& [name, entry] : doc["sprites"].items()) {
        if (!entry.is_object()) continue;
        Sprite s;
        s.name = name;
        s.position = {Number(entry, "x"), Number(entry, "y")};
        s.size = {Number(entry, "w"), Number(entry, "h")};
        // A bad sprite is left out without failing the index. In an atlas 1024 wide, x 1000 with w
        // 32 ends at 1032 and is skipped.
        if (s.size.x <= 0 || s.size.y <= 0 || s.position.x < 0 || s.position.y < 0 ||
            s.position.x + s.size.x > _width || s.position.y + s.size.y > _height) {
            Log::Info("UI atlas sprite " + name + " lies outside the atlas; skipped");
            continue;
        }
        // A border that is not a list of four leaves the sprite's default; within a list, a
        // negative or unreadable side becomes 0.
        const auto border = entry.find("border");
        if (border != entry.end() && border->is_array() && border->size() == 4)
            for (int i = 0; i < 4; ++i)
                s.border[i] =
                    std::max(0.0f, JsonText::FloatWithin((*border)[i], MAX_ATLAS_SIDE).value_or(0.0f));
        const Vec2 atlasSize(static_cast<float>(_width), static_cast<float>(_height));
        s.uvMin = s.position / atlasSize;
        s.uvMax = (s.position + s.size) / atlasSize;
        _names.push_back(name);
        _sprites.emplace(name, std::move(s));
    }
    std::sort(_names.begin(), _names.end());
    // The middle of the white sprite is the point farthest from its edges, so filtering there is
    // least likely to mix in a neighbour: u from 0.25 to 0.5 gives 0.375. Without such a sprite
    // _whiteUv keeps its value.
    if (const Sprite* white = Get("white")) _whiteUv = (white->uvMin + white->uvMax) * 0.5f;
    return !_sprites.empty();
}

// An empty imagePath keeps the picture named by the index. The old pixels must be released first,
// since EnsurePixels returns early while it holds some.
bool SpriteAtlas::Load(const std::string& indexPath, const std::string& imagePath) {
    if (!LoadIndex(indexPath)) return false;
    _imagePath = imagePath.empty() ? _imagePath : imagePath;
    ReleasePixels();
    return EnsurePixels();
}

// Works from its arguments and touches no member, so it can run on the worker or the calling
// thread alike. An unreadable file is marked as missing, apart from one that does not decode.
SpriteAtlas::Decoded SpriteAtlas::Decode(const std::string& path, int width, int height) {
    Decoded out;
    const auto bytes = Files::ReadText(path, &out.problem);
    if (!bytes) {
        out.missing = true;
        return out;
    }
    // The header's size is held against the index's before a texel is decoded. The file holds level 0
    // alone (the smaller levels would add a sixth to what the web serves), so they are made here, off the
    // start's path on the worker thread.
    if (TextureFile::Decode(*bytes, width, height, 4, 1, out.rgba, out.levels, out.problem))
        out.levels = MipChain::Below(out.rgba.data(), width, height, 4, MIP_LEVELS);
    return out;
}

void SpriteAtlas::StartDecodingPixels() {
#ifndef __EMSCRIPTEN__
    // A worker that has finished but was not collected is still joinable, so this also prevents
    // assigning over such a thread, which would end the process.
    if (!_pixels.empty() || _imagePath.empty() || _decoder.joinable()) return;
    // The path and size are copied into the worker; this is used only to store the result, so the
    // object must stay in place until the join.
    _decoder = std::thread([this, path = _imagePath, w = _width, h = _height] { _decoded = Decode(path, w, h); });
#endif
}

// Waits for the decode to run to its end, as it cannot be interrupted, then throws the result
// away.
void SpriteAtlas::StopDecoding() {
#ifndef __EMSCRIPTEN__
    if (_decoder.joinable()) _decoder.join();
    _decoded = Decoded();
#endif
}

// Blocks until the picture is there or has failed. A failure is not remembered as final: the next
// call reads the file again.
bool SpriteAtlas::EnsurePixels() {
    if (!_pixels.empty()) return true;
    if (_imagePath.empty()) return false;
    Decoded picture;
#ifndef __EMSCRIPTEN__
    if (_decoder.joinable()) {
        // The join makes the worker's write to _decoded visible here. Afterwards the thread is no
        // longer joinable, so StartDecodingPixels may start another.
        _decoder.join();
        picture = std::move(_decoded);
        _decoded = Decoded();
    } else {
        picture = Decode(_imagePath, _width, _height);
    }
#else
    picture = Decode(_imagePath, _width, _height);
#endif
    if (picture.missing) {
        Log::Info("UI atlas picture missing: " + _imagePath);
        _problem = "is missing";
        return false;
    }
    if (picture.rgba.empty()) {
        Log::Info("UI atlas picture " + _imagePath + " " + picture.problem);
        _problem = picture.problem;
        return false;
    }
    _pixels = std::move(picture.rgba);
    _levels = std::move(picture.levels);
    return true;
}

void SpriteAtlas::ReleasePixels() {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity:
    // 16 MiB for a 2048 by 2048 picture at 4 bytes a pixel.
    std::vector<uint8_t>().swap(_pixels);
    std::vector<std::vector<uint8_t>>().swap(_levels);
}

// Empty until EnsurePixels has succeeded, and again after ReleasePixels.
const std::vector<uint8_t>& SpriteAtlas::Pixels() const {
    return _pixels;
}

bool SpriteAtlas::Has(std::string_view name) const {
    return _sprites.find(std::string(name)) != _sprites.end();
}

// Returns null for an unknown name and logs it once per name; Has asks the same without logging.
// The pointer leads into _sprites, which LoadIndex clears, so it must not be kept across a reload.
const Sprite* SpriteAtlas::Get(std::string_view name) const {
    const auto it = _sprites.find(std::string(name));
    if (it != _sprites.end()) return &it->second;
    if (std::find(_reportedMissing.begin(), _reportedMissing.end(), name) == _reportedMissing.end()) {
        _reportedMissing.emplace_back(name);
        Log::Info("UI sprite missing: " + std::string(name));
    }
    return nullptr;
}
