/*
 * Writes and reads replay files as one JSON value per line. HeaderLine, FrameLine and EndLine turn
 * their input into text that ends in a newline; Read splits the file at newlines and passes the
 * first line to ReadHeader and later ones to ReadFrame, until an end line or the file's end. The
 * readers check types and ranges before they convert, because the JSON library throws on a wrong
 * type and some numbers become enums and sizes. BuildId, Toolchain and ContentHash give strings
 * that identify the build and its content.
 */
#include "app/replay/ReplayFormat.h"

#include "BuildSettings.h"

#include "platform/Files.h"
#include "platform/JsonText.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {
using Json = nlohmann::ordered_json;
constexpr const char* MAGIC = "zapwellReplay";
constexpr uint64_t FNV_OFFSET = 1469598103934665603ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;
constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void Mix(uint64_t& h, const std::string& bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= FNV_PRIME;
    }
}

std::string Hex(uint64_t v) {
    std::ostringstream out;
    out << std::hex << v;
    return out.str();
}

// Saved files may hold any bytes (a damaged one is part of what a replay reproduces): base64 keeps them.
std::string Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Three bytes become four characters; a short last group is padded with =. For "Hi", 0x48 and
    // 0x69, n is 0x486900, its first three 6-bit values are 18, 6 and 36, and the output is SGk=.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += BASE64[(n >> 18) & 63];
        out += BASE64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? BASE64[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? BASE64[n & 63] : '=';
    }
    return out;
}

// Reverses Encode: each character adds 6 bits to n, and a byte comes out once 8 are waiting. SGk=
// gives 18 bits, so two bytes, and the 2 bits left over are dropped. A character outside the
// alphabet gives none; empty text gives an empty string.
std::optional<std::string> Decode(const std::string& text) {
    std::string out;
    uint32_t n = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const char* at = std::find(BASE64, BASE64 + 64, c);
        if (at == BASE64 + 64) return std::nullopt;
        n = (n << 6) | static_cast<uint32_t>(at - BASE64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((n >> bits) & 0xFF);
        }
    }
    return out;
}

// An array of kind, id, x and y, with a fifth item only for a key or text. EventFrom relies on
// these positions.
Json EventJson(const TapeEvent& e) {
    Json j = Json::array({static_cast<int>(e.kind), e.id, e.x, e.y});
    if (e.kind == TapeEvent::Kind::Key) j.push_back(static_cast<int>(e.key));
    if (e.kind == TapeEvent::Kind::Text) j.push_back(std::string(e.text));
    return j;
}

std::optional<TapeEvent> EventFrom(const Json& j) {
    if (!j.is_array() || j.size() < 4 || !j[0].is_number_integer() || !j[1].is_number_integer() ||
        !j[2].is_number() || !j[3].is_number())
        return std::nullopt;
    const int kind = j[0].get<int>();
    if (kind < 0 || kind >= static_cast<int>(TapeEvent::Kind::COUNT)) return std::nullopt;
    TapeEvent e;
    e.kind = static_cast<TapeEvent::Kind>(kind);
    e.id = j[1].get<int>();
    e.x = j[2].get<float>();
    e.y = j[3].get<float>();
    if (e.kind == TapeEvent::Kind::Key) {
        if (j.size() < 5 || !j[4].is_number_integer()) return std::nullopt;
        const int key = j[4].get<int>();
        if (key < 0 || key >= static_cast<int>(KeyCode::COUNT)) return std::nullopt;
        e.key = static_cast<KeyCode>(key);
    }
    if (e.kind == TapeEvent::Kind::Text) {
        if (j.size() < 5 || !j[4].is_string()) return std::nullopt;
        const std::string& text = j[4].get_ref<const std::string&>();
        // Longer text is cut. string::copy writes no terminator, so the buffer's last byte is left
        // alone.
        text.copy(e.text, std::min(text.size(), sizeof(e.text) - 1));
    }
    return e;
}

// The ordered JSON object keeps the fields in their captured order. GameState::Hash depends on it:
// a sorted object would give the state another hash once StateFrom has read it back.
Json StateJson(const GameState& state) {
    Json fields = Json::object();
    for (const StateField& f : state.Fields())
        fields[f.name] = f.value;
    return Json{{"hash", Hex(state.Hash())}, {"fields", fields}};
}

// The hash in the file is not read; ReplayPlayer works it out again from these fields. One value
// that is not a number rejects the whole state.
std::optional<GameState> StateFrom(const Json& j) {
    if (!j.is_object() || !j.contains("fields") || !j["fields"].is_object()) return std::nullopt;
    GameState state;
    for (const auto& [name, value] : j["fields"].items()) {
        if (!value.is_number()) return std::nullopt;
        state.Add(name, value.get<double>());
    }
    return state;
}

bool ReadHeader(const Json& j, ReplayHeader& h, std::string& problem) {
    if (!j.is_object() || !j.contains(MAGIC) || j[MAGIC] != ReplayHeader::FORMAT) {
        problem = "is no replay of this format";
        return false;
    }
    auto text = [&](const char* key) {
        return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
    };
    // Gives none for a missing, non-integer or out-of-range number, so the narrowing casts below
    // lose nothing.
    auto whole = [&](const char* key, int64_t lo, int64_t hi) -> std::optional<int64_t> {
        if (!j.contains(key) || !j[key].is_number_integer()) return std::nullopt;
        const int64_t v = j[key].get<int64_t>();
        if (v < lo || v > hi) return std::nullopt;
        return v;
    };
    h.build = text("build");
    h.toolchain = text("toolchain");
    h.content = text("content");
    auto seed = whole("seed", 0, UINT32_MAX);
    auto width = whole("width", 1, 16384);
    auto height = whole("height", 1, 16384);
    auto utc = whole("utcStartMs", 0, INT64_MAX);
    if (!seed || !width || !height || !utc) {
        problem = "has a header without its seed, size or start time";
        return false;
    }
    h.seed = static_cast<uint32_t>(*seed);
    h.width = static_cast<int>(*width);
    h.height = static_cast<int>(*height);
    h.utcStartMs = *utc;
    h.offline = j.contains("offline") && j["offline"] == true;
    // A flag for which WholeWithin gives no value is skipped, whereas a saved file that does not
    // decode fails the whole header.
    if (j.contains("flags") && j["flags"].is_object())
        for (const auto& [name, value] : j["flags"].items())
            if (auto v = JsonText::WholeWithin(value, INT32_MIN, INT32_MAX)) h.flags[name] = *v;
    if (j.contains("files") && j["files"].is_object())
        for (const auto& [name, value] : j["files"].items()) {
            std::optional<std::string> bytes =
                value.is_string() ? Decode(value.get<std::string>()) : std::nullopt;
            if (!bytes) {
                problem = "has a damaged saved file " + name;
                return false;
            }
            h.files[name] = *bytes;
        }
    return true;
}

bool ReadFrame(const Json& j, ReplayFormat::Replay& replay) {
    auto frame = JsonText::WholeWithin(j["f"], 0, INT32_MAX);
    if (!frame) return false;
    // Lines with the same frame number share one entry: the later step wins and the events add up.
    ReplayFrame& f = replay.frames[*frame];
    if (j.contains("dt")) {
        if (!j["dt"].is_number()) return false;
        const double dt = j["dt"].get<double>();
        // A step the engine could take: above zero, at most a few seconds.
        if (!(dt > 0.0 && dt <= 10.0)) return false;
        f.dt = dt;
    }
    if (j.contains("ev")) {
        if (!j["ev"].is_array()) return false;
        for (const Json& e : j["ev"]) {
            auto event = EventFrom(e);
            if (!event) return false;
            f.events.push_back(*event);
        }
    }
    if (j.contains("state")) {
        f.state = StateFrom(j["state"]);
        if (!f.state) return false;
    }
    return true;
}
} // namespace

std::string ReplayFormat::BuildId() {
    return "zapwell " ZW_VERSION;
}

// Clang is tested first because it defines __GNUC__ too. An Emscripten build gives "clang libc++
// wasm".
std::string ReplayFormat::Toolchain() {
    std::string id;
#if defined(__clang__)
    id += "clang";
#elif defined(__GNUC__)
    id += "gcc";
#endif
#if defined(_LIBCPP_VERSION)
    id += " libc++";
#else
    id += " libstdc++";
#endif
#if defined(__EMSCRIPTEN__)
    id += " wasm";
#endif
    return id;
}

std::string ReplayFormat::ContentHash(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code error;
    // With the error code, a missing or unreadable folder ends the walk instead of throwing.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            paths.push_back(fs::relative(it->path(), folder, error).generic_string());
    // The walk's order is not specified; sorting the relative paths gives the same hash wherever
    // the folder lies.
    std::sort(paths.begin(), paths.end());
    uint64_t h = FNV_OFFSET;
    for (const std::string& p : paths) {
        Mix(h, p);
        // A file that cannot be read counts as empty, though its path is still in the hash.
        Mix(h, Files::ReadText(folder + "/" + p).value_or(""));
    }
    return Hex(h);
}

std::string ReplayFormat::HeaderLine(const ReplayHeader& h) {
    Json files = Json::object();
    for (const auto& [name, bytes] : h.files)
        files[name] = Encode(bytes);
    Json flags = Json::object();
    for (const auto& [name, value] : h.flags)
        flags[name] = value;
    Json j{{MAGIC, ReplayHeader::FORMAT},
           {"build", h.build},
           {"toolchain", h.toolchain},
           {"content", h.content},
           {"seed", h.seed},
           {"width", h.width},
           {"height", h.height},
           {"utcStartMs", h.utcStartMs},
           {"offline", h.offline},
           {"flags", flags},
           {"files", files}};
    // Compact output escapes newlines inside strings, so the record stays on one line for Read.
    // Invalid UTF-8 is replaced, where the default handler would throw; the saved files' bytes are
    // in base64 and are not touched.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Keys are left out when the frame has nothing for them, and ReadFrame then keeps the defaults.
// Frame 60 with a standard step and no input has just f and state.
std::string ReplayFormat::FrameLine(int frame, const ReplayFrame& f) {
    Json j{{"f", frame}};
    if (f.dt != 0.0) j["dt"] = f.dt;
    if (!f.events.empty()) {
        Json events = Json::array();
        for (const TapeEvent& e : f.events)
            events.push_back(EventJson(e));
        j["ev"] = events;
    }
    if (f.state) j["state"] = StateJson(*f.state);
    return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string ReplayFormat::EndLine(int frames) {
    return Json{{"end", frames}}.dump() + "\n";
}

std::optional<ReplayFormat::Replay> ReplayFormat::Read(const std::string& path, std::string& problem) {
    std::optional<std::string> text = Files::ReadText(path, &problem);
    if (!text) return std::nullopt;
    Replay replay;
    std::istringstream lines(*text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty()) continue;
        // A line that does not parse becomes null, which fails the object checks below.
        Json j = JsonText::Parse<Json>(line).value_or(Json());
        if (number == 1) {
            if (!ReadHeader(j, replay.header, problem)) return std::nullopt;
            continue;
        }
        if (j.is_object() && j.contains("end")) {
            replay.endFrame = JsonText::WholeWithin(j["end"], 0, INT32_MAX).value_or(-1);
            break;
        }
        // A run that crashed mid-line leaves a last line cut short: play what came before it.
        if (!j.is_object() || !ReadFrame(j, replay)) {
            // Only the last line may be damaged; with more text after it the read fails.
            if (lines.peek() == EOF) break;
            problem = "has a damaged line " + std::to_string(number);
            return std::nullopt;
        }
    }
    if (number == 0) {
        problem = "is empty";
        return std::nullopt;
    }
    return replay;
}
