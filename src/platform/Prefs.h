#pragma once
// The preference store: typed int, float and string entries in one file ("prefs.json") of the data
// folder. Every change is written at once, atomically.
#include <string>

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
};
