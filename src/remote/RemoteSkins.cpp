/*
 * Turns a skin's two authored colours into a small texture. TextureFor answers from the cache if
 * it can; otherwise it reads the JSON file, parses both colours, paints the two halves and keeps
 * the result. Forget empties the cache, so the next request reads the file again.
 */
#include "remote/RemoteSkins.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <optional>

namespace {
constexpr int SIZE = 64;
// The seam is at u = 0.5. The header's ranges stop at 0.47 and 0.53, about two pixels short of it,
// which keeps the neighbouring half's colour from bleeding in.
constexpr int HALF = SIZE / 2;

std::map<std::string, std::shared_ptr<Texture>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

std::optional<Color> ParseHex(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
    // The parse must reach the end of the text: "#12G456" stops at the G and is refused.
    if (*end != '\0') return std::nullopt;
    return MathUtil::Hex(static_cast<unsigned>(rgb));
}

void Put(std::vector<uint8_t>& pixels, int x, int y, const Color& c) {
    uint8_t* p = &pixels[(static_cast<size_t>(y) * SIZE + x) * 4];
    // Clamped because the body is brightened by 1.18: a channel of 0.9 becomes 1.062, which would
    // not fit a byte.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(std::round(glm::clamp(c[i], 0.0f, 1.0f) * 255.0f));
}

// The body: its colour, lighter towards the top; the caps: the button colour, shaded top to bottom.
std::shared_ptr<Texture> Paint(const Color& body, const Color& buttons) {
    std::vector<uint8_t> pixels(static_cast<size_t>(SIZE) * SIZE * 4);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < HALF; ++x) {
            const float t = static_cast<float>(y) / (SIZE - 1);
            Color c = glm::mix(body * 1.18f, body * 0.9f, t);
            // A soft band of the button colour down the middle, so that dark skins still read as a shape.
            const float band = std::exp(-std::pow((x - HALF * 0.5f) / (HALF * 0.16f), 2.0f));
            // The band is centred on x = 16 and mixes in at most 12 percent; at x = 0 its weight
            // is practically zero, so it leaves no hard edge.
            c = glm::mix(c, buttons, band * 0.12f);
            // The scaling and mixing above change alpha too, so it is set back to opaque.
            c.a = 1.0f;
            Put(pixels, x, y, c);
        }
    for (int y = 0; y < SIZE; ++y)
        for (int x = HALF; x < SIZE; ++x) {
            const float v = static_cast<float>(y) / (SIZE - 1);
            Color c = glm::mix(buttons, buttons * 0.86f, v);
            c.a = 1.0f;
            Put(pixels, x, y, c);
        }
    return Texture::FromPixels(SIZE, SIZE, pixels);
}

std::optional<nlohmann::json> ReadSkins() {
    const std::string path = ContentFolder::File(RemoteSkins::FILE);
    const std::optional<std::string> text = Files::ReadText(path);
    if (!text) {
        Log::Info(std::string("Remote skins: ") + RemoteSkins::FILE + " is missing");
        return std::nullopt;
    }
    nlohmann::json json = JsonText::ParseOrDiscarded(*text);
    if (!json.is_object()) {
        Log::Info(std::string("Remote skins: ") + RemoteSkins::FILE + " is not a JSON object");
        return std::nullopt;
    }
    return json;
}
} // namespace

std::shared_ptr<Texture> RemoteSkins::TextureFor(const std::string& name) {
    auto found = Cache().find(name);
    if (found != Cache().end()) return found->second;
    std::shared_ptr<Texture> texture;
    if (std::optional<nlohmann::json> skins = ReadSkins()) {
        // Looked up only after contains, since indexing a missing name would insert it. The
        // pointer is into skins and lives no longer than it does.
        const nlohmann::json* entry = skins->contains(name) ? &(*skins)[name] : nullptr;
        std::optional<Color> body =
            entry && entry->is_object() ? ParseHex(entry->value("body", nlohmann::json())) : std::nullopt;
        std::optional<Color> buttons =
            entry && entry->is_object() ? ParseHex(entry->value("buttons", nlohmann::json())) : std::nullopt;
        if (body && buttons)
            texture = Paint(*body, *buttons);
        else
            Log::Info("Remote skins: no colours for texture \"" + name + "\" in " + FILE);
    }
    // An empty result is kept as well, so a missing skin is read and logged once, not on every
    // request.
    Cache()[name] = texture;
    return texture;
}

void RemoteSkins::Forget() {
    Cache().clear();
}
