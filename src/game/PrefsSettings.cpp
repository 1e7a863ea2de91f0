/*
 * Turns typed values into entries of the preference store, and reads, deletes or sets aside the
 * JSON files of the data folder. Booleans, 64-bit integers and doubles are stored as text; ints
 * and floats go to Prefs directly. Text read back is trimmed and must parse to its end, otherwise
 * a line is logged and the caller gets false, zero or none. LoadJson calls ReadJson first, and
 * RejectJson only when the JSON parsed but did not fit the record.
 */
#include "game/PrefsSettings.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {
// Text made only of blanks gives an empty string, since both loops stop where begin meets end. The
// casts matter because isspace is undefined for negative char values.
std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

bool EqualsNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end together: against "True", "Tru" stops with a letter of b left and
    // "Truex" with one of a left, so neither matches.
    return i == a.size() && !b[i];
}
} // namespace

void PrefsSettings::ClearAll() {
    Prefs::DeleteAll();
}

bool PrefsSettings::HasKey(const std::string& key) {
    return Prefs::HasKey(key);
}

void PrefsSettings::SetBool(const std::string& key, bool value) {
    Prefs::SetString(key, value ? "True" : "False");
}

bool PrefsSettings::GetBool(const std::string& key) {
    return TryGetBool(key).value_or(false);
}

std::optional<bool> PrefsSettings::TryGetBool(const std::string& key) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    // A stored entry of another type reads as no text at all, which no boolean is.
    std::string text = Trimmed(Prefs::GetString(key, "\x01"));
    if (EqualsNoCase(text, "True")) return true;
    if (EqualsNoCase(text, "False")) return false;
    // The marker character is no whitespace, so it survives Trimmed and tells an entry of another
    // type from an empty text. At most 40 characters of the text are logged.
    Log::Info("Preference " + key + " holds no boolean" +
              (text == "\x01" ? std::string(" (not a text)") : ": \"" + text.substr(0, 40) + "\""));
    return std::nullopt;
}

// Once the fallback is stored, later calls return it even if they pass a different one.
bool PrefsSettings::GetBoolOrStore(const std::string& key, bool fallback) {
    std::optional<bool> stored = TryGetBool(key);
    if (stored) return *stored;
    SetBool(key, fallback);
    return fallback;
}

void PrefsSettings::UseGameKeys() {
    // Every key the game reads: the survival warning, sound, music, vibration, the ad bookkeeping and the
    // copies of remote configuration.
    Prefs::SetKnownKeys({"Survival_Mode_First_Time", "Audio_Sound", "Audio_Music", "Vibrate_Setting",
                         "Ads_Inter_Time", "First_Time_Play", "ads_interval", "resume_ads", "rating_popup"});
}

void PrefsSettings::SetInt(const std::string& key, int value) {
    Prefs::SetInt(key, value);
}

int PrefsSettings::GetInt(const std::string& key) {
    return Prefs::GetInt(key);
}

void PrefsSettings::SetFloat(const std::string& key, float value) {
    Prefs::SetFloat(key, value);
}

float PrefsSettings::GetFloat(const std::string& key) {
    return Prefs::GetFloat(key);
}

void PrefsSettings::SetLong(const std::string& key, int64_t value) {
    Prefs::SetString(key, std::to_string(value));
}

int64_t PrefsSettings::GetLong(const std::string& key) {
    std::string text = Trimmed(Prefs::GetString(key));
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good
    // number look out of range.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Empty text needs its own test, because parsing it leaves end on the terminator just as
    // success does. "12x" is refused because end stops at the x.
    if (text.empty() || *end || errno == ERANGE) {
        Log::Info("Preference " + key + " holds no whole number: \"" + text + "\"");
        return 0;
    }
    return value;
}

void PrefsSettings::SetDouble(const std::string& key, double value) {
    char text[40];
    // 17 significant digits are enough to read back the same double, and the longest such text, 24
    // characters, fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", value);
    Prefs::SetString(key, text);
}

double PrefsSettings::GetDouble(const std::string& key) {
    std::string text = Trimmed(Prefs::GetString(key));
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end) {
        Log::Info("Preference " + key + " holds no number: \"" + text + "\"");
        return 0.0;
    }
    return value;
}

std::string PrefsSettings::JsonPath(const std::string& nameFile) {
    return DataFolder::File(nameFile + ".json");
}

void PrefsSettings::DeleteFileJson(const std::string& nameFile) {
    std::string path = JsonPath(nameFile);
    if (Files::Exists(path))
        Files::Delete(path);
    else
        Log::Info("No " + path);
}

std::optional<Json> PrefsSettings::ReadJson(const std::string& nameFile) {
    // A missing file is told apart before reading, so it gets its own log line and is not treated
    // as a damaged one.
    if (!JsonFile::Exists(nameFile + ".json")) {
        Log::Info("File " + JsonPath(nameFile) + " not found");
        return std::nullopt;
    }
    // A file that does not parse is logged and kept aside by the read itself.
    return JsonFile::Read(nameFile + ".json");
}

void PrefsSettings::RejectJson(const std::string& nameFile) {
    std::string path = JsonPath(nameFile);
    // The raw bytes are read again so that the copy holds exactly what the file held, not a
    // rewritten form of the parsed JSON. If they cannot be read, no copy is made and the log line
    // leaves that part out.
    std::optional<std::string> bytes = Files::ReadOwn(path);
    std::string kept = bytes ? Files::KeepAsCorrupt(path, *bytes, false) : std::string();
    Log::Info("File " + path + " is not a saved " + nameFile + " record" +
              (kept.empty() ? std::string() : ", a copy is kept as " + kept));
}
