/*
 * Turns a folder of saved files into one SavedState and tells how a later state fell behind an
 * earlier one. Read walks the folder and hands each known file to its own reader, which fills
 * fields of the same SavedState and adds what is wrong to faults. Regressions works on two
 * finished states alone, without touching the disk, so an earlier state stays usable while the
 * folder changes.
 */
#include "SavedState.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using nlohmann::json;

// A file that cannot be opened gives an empty string, just as an empty file does; for a .json file
// Read then reports that it does not parse.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes a number by its value, not its spelling: 3 and 3.0 both give 3, while 3.5 is refused. On
// failure out keeps what it held.
bool Integral(const json& object, const char* key, int& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    if (v != static_cast<double>(static_cast<long long>(v)) || v < -2147483648.0 || v > 2147483647.0) return false;
    out = static_cast<int>(v);
    return true;
}

void ReadUser(const json& user, SavedState& s) {
    // The chain stops at the first bad field, so a wrong currentLevel leaves the other two at 0 as
    // well, and Regressions can then report a lost score besides this fault.
    if (!Integral(user, "currentLevel", s.level) || !Integral(user, "currentSkillProcess", s.skillInProgress) ||
        !Integral(user, "currentHighestScore", s.highScore))
        s.faults.push_back("USER_DATA.json lacks a field or holds a wrong one: " + user.dump());
}

void ReadShop(const json& shop, SavedState& s) {
    // A missing list becomes null and fails the array test below; an empty array passes and gives
    // no skins.
    const json list = shop.value("listOfSkinData", json());
    if (!list.is_array()) return s.faults.push_back("SHOP_DATA.json has no skin list");
    // An entry that is not an object still adds a false, so the index keeps matching the skin's
    // place in the list.
    for (const json& e : list)
        s.skinsUnlocked.push_back(e.is_object() && e.value("unlock", false) == true);
}

void ReadSkills(const json& skills, SavedState& s) {
    const json list = skills.value("listOfSkillData", json());
    if (!list.is_array()) return s.faults.push_back("SKILL_DATA.json has no skill list");
    for (const json& e : list) {
        const json percent = e.is_object() ? e.value("percent", json()) : json();
        // -1 stands for a missing percent, so a skill that had 0 or more and lost the field counts
        // as gone back.
        s.skillPercents.push_back(percent.is_number() ? percent.get<double>() : -1.0);
        // Both skill vectors grow by one per entry; Regressions indexes them with one counter and
        // needs their sizes equal.
        s.skillsUnlocked.push_back(e.is_object() && e.value("unlock", false) == true);
    }
}

// Every whole line parses and carries an id seen nowhere else; only a last line without its end may be
// cut.
void ReadEvents(const std::string& path, const std::string& name, SavedState& s) {
    const std::string text = ReadAll(path);
    std::istringstream lines(text);
    std::string line;
    size_t read = 0;
    while (std::getline(lines, line)) {
        // The 1 is for the newline getline removed. In "{}\n{" (4 bytes) the first line brings
        // read to 3 and the second to 5, so only the second is last; had the text ended in a
        // newline, no line would be.
        read += line.size() + 1;
        const bool last = read >= text.size() && (text.empty() || text.back() != '\n');
        json record = json::parse(line, nullptr, false);
        if (!record.is_object()) {
            if (last)
                ++s.tornEventLines;
            else if (!line.empty())
                s.faults.push_back(name + ": a broken line inside the file: " + line.substr(0, 80));
            continue;
        }
        const json id = record.value("id", json());
        if (!id.is_string()) {
            s.faults.push_back(name + ": an event without an id");
            continue;
        }
        // The file name is part of the key, so the same id in two files is no repeat.
        if (!s.eventIds.insert(name + "/" + id.get<std::string>()).second)
            s.faults.push_back(name + ": event " + id.get<std::string>() + " sent twice");
    }
}

} // namespace

SavedState SavedState::Read(const std::string& folder) {
    SavedState s;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty walk and a default state.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        // NAME.corrupt, or NAME.corrupt.2, .3, ... when an earlier copy is kept.
        if (name.find(".corrupt") != std::string::npos)
            s.faults.push_back("a damaged file was set aside: " + name);
        if (ext == ".jsonl") ReadEvents(entry.path().string(), name, s);
        if (ext != ".json") continue;
        // With exceptions off, bad text comes back as a discarded value instead of a throw.
        json parsed = json::parse(ReadAll(entry.path().string()), nullptr, false);
        if (parsed.is_discarded()) {
            s.faults.push_back(name + " does not parse");
            continue;
        }
        if (name == "USER_DATA.json") ReadUser(parsed, s);
        if (name == "SHOP_DATA.json") ReadShop(parsed, s);
        if (name == "SKILL_DATA.json") ReadSkills(parsed, s);
        if (name == "prefs.json" && !parsed.is_object()) s.faults.push_back("prefs.json is not an object");
    }
    return s;
}

std::vector<std::string> SavedState::Regressions(const SavedState& earlier, const SavedState& later) {
    std::vector<std::string> back;
    auto went = [&](const std::string& what, double before, double after) {
        back.push_back(what + " went back from " + std::to_string(before) + " to " + std::to_string(after));
    };
    if (later.level < earlier.level) went("the level", earlier.level, later.level);
    if (later.highScore < earlier.highScore) went("the best score", earlier.highScore, later.highScore);
    for (size_t i = 0; i < earlier.skinsUnlocked.size(); ++i)
        if (earlier.skinsUnlocked[i] && !(i < later.skinsUnlocked.size() && later.skinsUnlocked[i]))
            back.push_back("skin " + std::to_string(i + 1) + " was unlocked and is locked again");
    for (size_t i = 0; i < earlier.skillPercents.size(); ++i) {
        const double after = i < later.skillPercents.size() ? later.skillPercents[i] : -1.0;
        // The margin forgives rounding: 0.5 falling to 0.4995 passes, to 0.498 is reported.
        if (after < earlier.skillPercents[i] - 1e-3) went("skill " + std::to_string(i + 1) + "'s percent", earlier.skillPercents[i], after);
        if (earlier.skillsUnlocked[i] && !(i < later.skillsUnlocked.size() && later.skillsUnlocked[i]))
            back.push_back("skill " + std::to_string(i + 1) + " was unlocked and is locked again");
    }
    // Ids may be added between the two states, but each earlier one has to remain.
    for (const std::string& id : earlier.eventIds)
        if (!later.eventIds.count(id)) back.push_back("event " + id + " was delivered and is gone");
    return back;
}
