/*
 * Checks the level catalogue, the levels it lists and the survival arena for content mistakes.
 * CheckAll drives it: it reads each file, lets the parser and then the checks add to one list of
 * problems per file, and hands that list to the ContentChecker as errors. The checks go on after
 * most problems, so one run can show several mistakes in a file. The catalogue's own list is
 * reported after the levels, because its last check needs the counts of boss and normal levels
 * gathered from them.
 */
#include "level/LevelChecker.h"

#include "game/ContentChecker.h"
#include "level/LevelCatalogue.h"
#include "level/LevelViewRule.h"

namespace {
constexpr const char* LEVELS_FOLDER = "levels/";

// A unit without a look is accepted; only a named look has to exist.
void CheckLook(const UnitSpawn& unit, const std::string& field, const ContentChecker& checker,
               std::vector<ContentProblem>& problems) {
    if (unit.look.empty() || checker.UnitLookExists(unit.look)) return;
    problems.push_back({field + ".look", "look \"" + unit.look + "\" does not exist in content/units"});
}

// An empty path or one without stops ends the check at once, as the later messages would only
// repeat the same mistake, and front() needs at least one point. More stops than rooms is
// accepted: 3 stops for 4 rooms is reported, 5 for 4 is not.
void CheckPath(const LevelData& level, std::vector<ContentProblem>& problems) {
    if (level.path.empty()) {
        problems.push_back({"path", "has no points"});
        return;
    }
    int stops = 0;
    for (const auto& point : level.path)
        stops += point.stop ? 1 : 0;
    if (stops == 0) {
        problems.push_back({"path", "has no stop point"});
        return;
    }
    if (!level.path.front().stop)
        problems.push_back(
            {"path[0].stop", "the first point, where the first room is played, must be a stop point"});
    if (stops < level.rooms)
        problems.push_back({"path", std::to_string(stops) + " stop points for " +
                                        std::to_string(level.rooms) +
                                        " rooms: every room needs its own stop point"});
}

// The registry counts a unit as hostile from the start when it is awake and Enemy or Angry, or a speaker.
bool StartsHostile(const UnitSpawn& unit) {
    // A speaker counts even when asleep; a unit of another variant has to be awake, with state 0
    // or 2.
    return unit.variant == UnitVariant::Speaker || (!unit.asleep && (unit.state == 0 || unit.state == 2));
}

// A room is cleared when its hostile list empties; one that starts empty is cleared on entry, with
// nothing for the player to do: a content mistake.
void CheckRoomsCanClear(const LevelData& level, std::vector<ContentProblem>& problems) {
    // Rooms are numbered from 1. A unit whose room lies outside the range matches none of them and
    // cannot make a room playable; CheckLevel reports it separately.
    for (int room = 1; room <= level.rooms; ++room) {
        bool hostile = false;
        for (const UnitSpawn& unit : level.units)
            hostile |= unit.room == room && StartsHostile(unit);
        if (!hostile)
            problems.push_back(
                {"units", "room " + std::to_string(room) +
                              " has no unit that starts hostile (awake Enemy or Angry, or a "
                              "speaker): it holds nothing to play and is cleared as soon as it is entered"});
    }
}

// A setting the game reads as a number above zero (an interval, a health), when the file gives one.
void CheckPositiveSetting(const nlohmann::json& settings, const char* key, const std::string& field,
                          std::vector<ContentProblem>& problems) {
    // An absent key is no problem. This test also has to come before the lookup below, since
    // reading a missing key from a const JSON object is undefined.
    if (!settings.is_object() || !settings.contains(key)) return;
    const nlohmann::json& value = settings[key];
    if (!value.is_number())
        problems.push_back({field + ".settings." + key, "must be a number"});
    else if (value.get<double>() <= 0.0)
        problems.push_back({field + ".settings." + key, "must be above 0"});
}

// A speed of 0 passes. Settings may be left out (null), but anything else that is no object is
// reported here, which is why CheckPositiveSetting can skip such settings silently.
void CheckUnitFields(const UnitSpawn& unit, const std::string& field, std::vector<ContentProblem>& problems) {
    if (unit.speed < 0.0f) problems.push_back({field + ".speed", "must not be negative"});
    if (!unit.settings.is_null() && !unit.settings.is_object())
        problems.push_back({field + ".settings", "must be an object"});
    CheckPositiveSetting(unit.settings, "timeBtwSummon", field, problems);
}

void CheckBoss(const UnitSpawn& boss, const std::string& field, const ContentChecker& checker,
               std::vector<ContentProblem>& problems) {
    CheckLook(boss, field, checker, problems);
    CheckUnitFields(boss, field, problems);
    // Health is checked for bosses only; the summoning interval is already covered by the shared
    // unit checks above.
    CheckPositiveSetting(boss.settings, "health", field, problems);
    // The list of summons is optional, but once given it must hold at least one look.
    if (!boss.settings.is_object() || !boss.settings.contains("summons")) return;
    const nlohmann::json& summons = boss.settings["summons"];
    if (!summons.is_array() || summons.empty()) {
        problems.push_back({field + ".settings.summons", "must be a list of unit looks"});
        return;
    }
    // Each entry is judged on its own, so several bad names are reported together, each by its
    // index. Whether a name exists is tested only when the checker says that unit looks are
    // authored.
    for (size_t i = 0; i < summons.size(); ++i) {
        const std::string at = field + ".settings.summons[" + std::to_string(i) + "]";
        if (!summons[i].is_string())
            problems.push_back({at, "must be the name of a unit look"});
        else if (checker.UnitLooksAuthored() && !checker.UnitLookExists(summons[i].get<std::string>()))
            problems.push_back(
                {at, "look \"" + summons[i].get<std::string>() + "\" does not exist in content/units"});
    }
}

void Report(ContentChecker& checker, const std::string& file, const std::vector<ContentProblem>& problems) {
    for (const auto& p : problems)
        checker.Error(file, p.field, p.message);
}
} // namespace

// Adds to problems without clearing it, so what the parser found in the same file stays in the
// list. The caller does the reporting.
void LevelChecker::CheckLevel(const LevelData& level, const ContentChecker& checker,
                              std::vector<ContentProblem>& problems) {
    if (level.rooms < 1) problems.push_back({"rooms", "must be at least 1"});
    if (level.powerButtonCount < 0) problems.push_back({"powerButtonCount", "must not be negative"});
    CheckPath(level, problems);
    for (size_t i = 0; i < level.units.size(); ++i) {
        const UnitSpawn& unit = level.units[i];
        std::string field = "units[" + std::to_string(i) + "]";
        // With 3 rooms, a unit in room 0 or 4 is reported; its look and other fields are still
        // checked.
        if (unit.room < 1 || unit.room > level.rooms)
            problems.push_back({field + ".room", "room " + std::to_string(unit.room) +
                                                     " does not exist (rooms are 1 to " +
                                                     std::to_string(level.rooms) + ")"});
        CheckLook(unit, field, checker, problems);
        CheckUnitFields(unit, field, problems);
    }
    // The flag and the boss entry must agree, and a mismatch either way is reported. A boss that
    // is named is checked below even when the flag is false.
    if (level.haveBoss && !level.boss)
        problems.push_back({"boss", "is missing: the level has \"haveBoss\": true"});
    if (!level.haveBoss && level.boss)
        problems.push_back({"haveBoss", "is false but the level names a boss"});
    if (level.boss) CheckBoss(*level.boss, "boss", checker, problems);
    // Boss levels are exempt: their rooms may start without a hostile unit.
    if (!level.haveBoss) CheckRoomsCanClear(level, problems);
    // Skipped for an empty path, which CheckPath has already reported.
    if (!level.path.empty()) LevelViewRule::Check(level, LevelViewRule::View::OfTheGame(), problems);
    if (!level.bosses.empty())
        problems.push_back({"bosses", "only the arena has bosses; a level names one \"boss\""});
}

void LevelChecker::CheckArena(const LevelData& arena, const ContentChecker& checker,
                              std::vector<ContentProblem>& problems) {
    if (arena.bosses.size() != 3)
        problems.push_back({"bosses", "the arena needs three bosses (middle, left, right), found " +
                                          std::to_string(arena.bosses.size())});
    // Runs over however many bosses there are, so a wrong count does not hide mistakes inside the
    // entries.
    for (size_t i = 0; i < arena.bosses.size(); ++i)
        CheckBoss(arena.bosses[i], "bosses[" + std::to_string(i) + "]", checker, problems);
    if (arena.powerButtonCount < 0) problems.push_back({"powerButtonCount", "must not be negative"});
}

void LevelChecker::CheckAll(ContentChecker& checker) {
    auto json = checker.ReadJson(LevelCatalogue::FILE_NAME);
    // Without a catalogue there are no file names to follow, so neither levels nor arena are
    // checked.
    if (!json) return;
    std::vector<ContentProblem> problems;
    LevelCatalogue catalogue = LevelCatalogue::FromJson(*json, problems);
    if (catalogue.levels.empty()) problems.push_back({"levels", "lists no level"});
    for (size_t i = 0; i < catalogue.levels.size(); ++i) {
        // Ids must match list positions: for ids 1, 2, 4 the entry levels[2] is reported as 4,
        // expected 3.
        int expected = static_cast<int>(i) + 1;
        if (catalogue.levels[i].id != expected)
            problems.push_back({"levels[" + std::to_string(i) + "].id",
                                "is " + std::to_string(catalogue.levels[i].id) + ", expected " +
                                    std::to_string(expected) + ": ids run 1, 2, 3... in list order"});
    }
    if (catalogue.arena.empty()) problems.push_back({"arena", "is missing: the survival arena's file"});
    // Counted by the haveBoss flag, not by whether a boss is named. A level with problems still
    // counts.
    int bossLevels = 0, normalLevels = 0;
    for (const auto& entry : catalogue.levels) {
        std::string file = LEVELS_FOLDER + entry.file;
        auto levelJson = checker.ReadJson(file);
        // A level that cannot be read is in neither count, so one unreadable file can also bring
        // up the complaint about too few levels below.
        if (!levelJson) continue;
        std::vector<ContentProblem> levelProblems;
        LevelData level = LevelData::FromJson(*levelJson, levelProblems);
        CheckLevel(level, checker, levelProblems);
        Report(checker, file, levelProblems);
        (level.haveBoss ? bossLevels : normalLevels)++;
    }
    // After the last authored level every eighth one is a drawn boss level, the others drawn normal ones
    // (never the first).
    if (bossLevels < 1 || normalLevels < 2)
        problems.push_back(
            {"levels", "needs at least one boss level and two normal levels for the levels drawn "
                       "after the last; has " +
                           std::to_string(bossLevels) + " and " + std::to_string(normalLevels)});
    // Comes after the loop because the count check has just added to this list.
    Report(checker, LevelCatalogue::FILE_NAME, problems);
    // A missing arena name was reported above; here it only means that there is no file to read.
    if (!catalogue.arena.empty()) {
        std::string file = LEVELS_FOLDER + catalogue.arena;
        if (auto arenaJson = checker.ReadJson(file)) {
            std::vector<ContentProblem> arenaProblems;
            LevelData arena = LevelData::FromJson(*arenaJson, arenaProblems);
            CheckArena(arena, checker, arenaProblems);
            Report(checker, file, arenaProblems);
        }
    }
}
