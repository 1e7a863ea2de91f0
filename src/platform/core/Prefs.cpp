#include "platform/Prefs.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

#include <limits>
#include <mutex>

namespace {
struct PrefsState {
    // The remote-configuration worker may store values while the game reads them.
    std::recursive_mutex mutex;
    Json entries = Json::object();
    bool loaded = false;
    std::string loadedFrom;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

void LoadFile(PrefsState& s) {
    s.entries = Json::object();
    s.loaded = true;
    s.loadedFrom = DataFolder::Path();
    std::optional<Json> stored = JsonFile::Read(Prefs::FILE_NAME);
    if (!stored) return;
    if (!stored->is_object()) {
        std::string path = DataFolder::File(Prefs::FILE_NAME);
        Log::Info("Corrupt preference file " + path + " (not an object), kept as " + path + ".corrupt");
        Files::KeepAsCorrupt(path);
        return;
    }
    s.entries = std::move(*stored);
}

// The entries of the current data folder: a switch of folder reads that folder's file.
Json& Entries(PrefsState& s) {
    if (!s.loaded || s.loadedFrom != DataFolder::Path()) LoadFile(s);
    return s.entries;
}

const Json* Find(PrefsState& s, const std::string& key) {
    Json& entries = Entries(s);
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &*it;
}

void Save(PrefsState& s) {
    JsonFile::Write(Prefs::FILE_NAME, s.entries);
}

template <class T> void Store(const std::string& key, T value) {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    Entries(s)[key] = value;
    Save(s);
}
} // namespace

int Prefs::GetInt(const std::string& key, int fallback) {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const Json* v = Find(s, key);
    if (!v || !v->is_number_integer()) return fallback;
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : fallback;
    }
    auto i = v->get<int64_t>();
    bool fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(i) : fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const Json* v = Find(s, key);
    // A hand-edited whole number ("1" for "1.0") still reads as the float it means.
    if (!v || !v->is_number()) return fallback;
    return v->get<float>();
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const Json* v = Find(s, key);
    if (!v || !v->is_string()) return fallback;
    return v->get<std::string>();
}

void Prefs::SetInt(const std::string& key, int value) {
    Store(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
    Store(key, static_cast<double>(value));
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store(key, value);
}

bool Prefs::HasKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return Find(s, key) != nullptr;
}

void Prefs::DeleteKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (Entries(s).erase(key) > 0) Save(s);
}

void Prefs::DeleteAll() {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    Entries(s) = Json::object();
    Save(s);
}

void Prefs::Reload() {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.loaded = false;
    s.entries = Json::object();
}
