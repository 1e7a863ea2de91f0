#pragma once
// The preference store: typed int, float and string entries in one file ("prefs.json") of the data
// folder. Every change is written at once, atomically.
#include <string>
#include <vector>

class Prefs {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    // An absent entry or one of another type reads as the fallback; GetFloat also takes a whole number.
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Forgets the in-memory copy, so the next call reads the file again (a new data folder, tests).
    static void Reload();
    // The keys the app uses. Once given, any other key found in the file is dropped when the file is
    // read (one line, and the file is rewritten without it), so junk does not ride along forever.
    // Empty (the default): every key is kept.
    static void SetKnownKeys(std::vector<std::string> keys);
    // How many times the file was written since the start (for tests and the start-up figure).
    static int WriteCount();

    // While one lives, changes are kept in memory and written once when the last one ends: for a
    // burst of changes such as the start-up's defaults. A change that stores what the entry already
    // holds writes nothing at all.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};
