/*
 * Keeps settings as one JSON object in memory, backed by a file in the data folder. All access
 * shares one state behind a recursive mutex; the first use, or a change of data folder, loads the
 * file. A setter that changes something rewrites the whole file at once, unless a Batch is open:
 * then the changes wait for one write when the last Batch closes. Getters return the fallback when
 * the key is missing or its value has the wrong kind. The known-key filter acts on loading and
 * when the list is set, not in the setters.
 */
#include "platform/Prefs.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace {
struct PrefsState {
    // The remote-configuration worker may store values while the game reads them.
    std::recursive_mutex mutex;
    Json entries = Json::object();
    bool loaded = false;
    std::string loadedFrom;
    std::vector<std::string> knownKeys;
    // Batch objects open now. They may nest; unsaved tells the last one to close that a write is
    // due.
    int batches = 0;
    bool unsaved = false;
    int writes = 0;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

void Save(PrefsState& s);

// Same value and same kind of entry (a whole number read back from the file is unsigned JSON).
bool SameEntry(const Json& a, const Json& b) {
    // JSON compares 1 and 1.0 as equal, so without the kind check a SetFloat of 1.0 over a stored
    // whole 1 would be skipped and leave the integer in place.
    bool sameKind = (a.is_number_integer() && b.is_number_integer()) || a.type() == b.type();
    return sameKind && a == b;
}

// An empty list means no filter: every key counts as known.
bool Known(const PrefsState& s, const std::string& key) {
    return s.knownKeys.empty() || std::find(s.knownKeys.begin(), s.knownKeys.end(), key) != s.knownKeys.end();
}

// Drops the keys the app does not use; true when there were any.
bool DropUnknown(PrefsState& s, const std::string& path) {
    // Collected first and erased afterwards, because erasing inside the loop would invalidate its
    // iterator.
    std::vector<std::string> unknown;
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
        if (!Known(s, it.key())) unknown.push_back(it.key());
    if (unknown.empty()) return false;
    std::string names;
    for (size_t i = 0; i < unknown.size() && i < 3; ++i)
        names += (i ? ", \"" : "\"") + unknown[i].substr(0, 40) + "\"";
    if (unknown.size() > 3) names += ", ...";
    Log::Info("Preference file " + path + ": dropped " + std::to_string(unknown.size()) +
              " unknown key(s) (" + names + ")");
    for (const std::string& key : unknown)
        s.entries.erase(key);
    return true;
}

void LoadFile(PrefsState& s) {
    s.entries = Json::object();
    // Marked as loaded before the read: a bad file is logged, and a log sink that reads a
    // preference comes back in through the recursive mutex. Without the mark it would start the
    // load again.
    s.loaded = true;
    s.loadedFrom = DataFolder::Path();
    s.unsaved = false;
    std::optional<Json> stored = JsonFile::Read(Prefs::FILE_NAME);
    if (!stored) return;
    std::string path = DataFolder::File(Prefs::FILE_NAME);
    if (!stored->is_object()) {
        std::optional<std::string> bytes = Files::ReadOwn(path);
        std::string kept = bytes ? Files::KeepAsCorrupt(path, *bytes, true) : std::string();
        Log::Info("Corrupt preference file " + path + " (not an object)" +
                  (kept.empty() ? std::string() : ", kept as " + kept));
        return;
    }
    s.entries = std::move(*stored);
    if (DropUnknown(s, path)) Save(s);
}

// The entries of the current data folder: a switch of folder reads that folder's file.
Json& Entries(PrefsState& s) {
    if (!s.loaded || s.loadedFrom != DataFolder::Path()) LoadFile(s);
    return s.entries;
}

// The pointer leads into the stored entries, so use it under the lock and before the next change
// or load.
const Json* Find(PrefsState& s, const std::string& key) {
    Json& entries = Entries(s);
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &*it;
}

void Save(PrefsState& s) {
    if (s.batches > 0) {
        s.unsaved = true;
        return;
    }
    s.unsaved = false;
    ++s.writes;
    JsonFile::Write(Prefs::FILE_NAME, s.entries);
}

template <class T> void Store(const std::string& key, T value) {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    Json stored(value);
    Json& entries = Entries(s);
    auto it = entries.find(key);
    // The same value of the same type: the file already says it.
    if (it != entries.end() && SameEntry(*it, stored)) return;
    entries[key] = std::move(stored);
    Save(s);
}
} // namespace

int Prefs::GetInt(const std::string& key, int fallback) {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const Json* v = Find(s, key);
    if (!v || !v->is_number_integer()) return fallback;
    // A non-negative number read from the file is unsigned and one set by SetInt is signed, so
    // each has its own range check. A stored 3000000000 does not fit an int and gives the
    // fallback.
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
    // Widening a finite float to double loses nothing, so GetFloat narrows it back to the same
    // value.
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
    // Going through Entries marks the current folder as loaded; otherwise, inside a Batch, the
    // next access would read the old entries back from the file.
    Entries(s) = Json::object();
    Save(s);
}

// Changes that an open Batch has not written yet are dropped; the next access reads the file
// again.
void Prefs::Reload() {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.loaded = false;
    s.unsaved = false;
    s.entries = Json::object();
}

void Prefs::SetKnownKeys(std::vector<std::string> keys) {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.knownKeys = std::move(keys);
    if (s.loaded && DropUnknown(s, DataFolder::File(FILE_NAME))) Save(s);
}

int Prefs::WriteCount() {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.writes;
}

Prefs::Batch::Batch() {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    ++s.batches;
}

Prefs::Batch::~Batch() {
    PrefsState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // After a folder switch the entries in memory may still be the old folder's, and Save writes
    // to the current one, so the check keeps them out of the new folder's file.
    if (--s.batches == 0 && s.unsaved && s.loadedFrom == DataFolder::Path()) Save(s);
}
