#pragma once
// The one way to the preference store and to the JSON files of the data folder. Booleans are stored as
// the strings "True" and "False".
#include "platform/DataFolder.h"
#include "platform/JsonFile.h"
#include "platform/Prefs.h"

#include <cstdint>
#include <optional>
#include <string>

class PrefsSettings {
public:
    // Changes made while one lives reach the file in one write.
    using Batch = Prefs::Batch;

    // Deletes every key of the preference store.
    static void ClearAll();
    static bool HasKey(const std::string& key);

    static void SetBool(const std::string& key, bool value);
    // "True" and "False" in any letter case, blanks around ignored; anything else (another text, a
    // JSON true, a number) reads as false and is logged. Callers ask HasKey first.
    static bool GetBool(const std::string& key);
    // The stored boolean; none when the key is absent or holds anything but "True" or "False" (logged).
    static std::optional<bool> TryGetBool(const std::string& key);
    // The stored boolean; when the key is absent or holds no boolean, fallback, which is then stored so
    // the file says what the game does.
    static bool GetBoolOrStore(const std::string& key, bool fallback);
    // Tells the store which keys the game uses, so keys it never reads are not carried along.
    static void UseGameKeys();
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static void SetLong(const std::string& key, int64_t value);
    static int64_t GetLong(const std::string& key);
    static void SetDouble(const std::string& key, double value);
    static double GetDouble(const std::string& key);

    // The data folder's path for a file name given without ".json".
    static std::string JsonPath(const std::string& nameFile);
    // Writes obj.ToJson() on one line to nameFile.json, atomically, replacing any earlier file.
    template <class T> static void SaveJson(const T& obj, const std::string& nameFile);
    // T::FromJson of nameFile.json. None when the file is missing ("File {path} not found") or is no
    // JSON (one line; the file is moved aside as nameFile.json.corrupt) or not a T (one line; a copy is
    // kept as nameFile.json.corrupt and the file stays for the next save to replace).
    template <class T> static std::optional<T> LoadJson(const std::string& nameFile);
    // The parsed JSON of nameFile.json, with the same lines as LoadJson; for loaders that take what is
    // sound field by field.
    static std::optional<Json> ReadJson(const std::string& nameFile);
    static void DeleteFileJson(const std::string& nameFile);

private:
    static void RejectJson(const std::string& nameFile);
};

template <class T> void PrefsSettings::SaveJson(const T& obj, const std::string& nameFile) {
    JsonFile::Write(nameFile + ".json", obj.ToJson());
}

template <class T> std::optional<T> PrefsSettings::LoadJson(const std::string& nameFile) {
    std::optional<Json> json = ReadJson(nameFile);
    if (!json) return std::nullopt;
    std::optional<T> obj = T::FromJson(*json);
    if (!obj) RejectJson(nameFile);
    return obj;
}
