/*
 * Damages the shipped JSON data one field at a time and checks that the content checker reports
 * the right place. Each row of the table goes through CheckWith, which writes the damaged file,
 * runs a new checker over the whole folder, puts the file back and returns the errors as one text;
 * the test then searches that text for the expected place. All rows work on the one copy made in
 * SetUp, so putting the file back is what keeps them independent.
 */
#include "app/ContentCheck.h"
#include "game/ContentChecker.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

// One field of one shipped file changed to a value that breaks play; the checker must name the file
// and the field. Each row starts again from a fresh copy of the shipped content.
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The rows fill these fields by position, so their order here matters. The same place is spelt in
// two ways: "/units/2/speed" as a pointer is "units[2].speed" in the report.
struct Mutation {
    const char* file;     // relative to the content folder
    const char* pointer;  // JSON pointer of the field to change
    // Since null stands for removal, a row cannot set a field to a JSON null.
    json value;           // what it becomes (null: the field is removed)
    // This may be another place than the changed one: 5 rooms in level 22 are reported at its
    // path, and a removed list entry under the name of its list.
    const char* expected; // "file: field" the report must hold
};

class ContentMutationTest : public ::testing::Test {
protected:
    // The whole tree is copied, subfolders included, because the checker is given a content folder
    // and not a single file. The rows then write to the copy and leave the shipped files alone.
    void SetUp() override { fs::copy(ZW_TEST_CONTENT_DIR, _dir.Path(), fs::copy_options::recursive); }

    std::string CheckWith(const Mutation& m) {
        const std::string path = _dir.File(m.file);
        // Parsing is told not to throw, and a file that cannot be read counts as an empty object.
        json original = json::parse(Files::ReadText(path).value_or("{}"), nullptr, false);
        json changed = original;
        const json::json_pointer at(m.pointer);
        // An array entry is erased by number and an object member by key, so the parent's type
        // decides. "/bosses/2" erases index 2 of the bosses array; "/boss" has the root as its
        // parent and erases the key "boss". Any other value is assigned through the pointer, which
        // also creates a member that is absent.
        if (m.value.is_null() && changed[at.parent_pointer()].is_array())
            changed[at.parent_pointer()].erase(static_cast<size_t>(std::stoul(at.back())));
        else if (m.value.is_null())
            changed[at.parent_pointer()].erase(at.back());
        else
            changed[at] = m.value;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the checker reads it. A named stream could still hold part of it in its buffer.
        std::ofstream(path) << changed.dump(2);
        // A new checker for each row, so errors of earlier rows cannot satisfy a later one. The
        // content checks are added before Run.
        ContentChecker checker(_dir.Path());
        AddContentChecks(checker);
        checker.Run();
        // Without this the damage would pile up: level 24 would still have a health of 0 when the
        // next row changes timeBtwSummon. The file gets the same data back, though not always the
        // same layout.
        std::ofstream(path) << original.dump(2);
        std::string report;
        for (const std::string& line : checker.Errors())
            report += line + "\n";
        return report;
    }
    TempDir _dir;
};
} // namespace

TEST_F(ContentMutationTest, EveryFieldThatBreaksPlayIsNamedWithFileAndField) {
    // The rows cover wrong types, values out of range, unknown names and missing parts.
    // json::array is written out where a list is meant; inside it, braces holding only pairs that
    // start with a string become an object, as in the one-level catalogue.
    const Mutation table[] = {
        // a level
        {"levels/level_24.json", "/boss/settings/health", "lots",
         "levels/level_24.json: boss.settings.health"},
        {"levels/level_24.json", "/boss/settings/health", 0, "levels/level_24.json: boss.settings.health"},
        {"levels/level_24.json", "/boss/settings/timeBtwSummon", 0,
         "levels/level_24.json: boss.settings.timeBtwSummon"},
        {"levels/level_24.json", "/boss/settings/timeBtwSummon", "soon",
         "levels/level_24.json: boss.settings.timeBtwSummon"},
        {"levels/level_24.json", "/boss/settings/summons/1", "dragon",
         "levels/level_24.json: boss.settings.summons[1]"},
        {"levels/level_24.json", "/boss/settings/summons", json::array(),
         "levels/level_24.json: boss.settings.summons"},
        {"levels/level_24.json", "/boss/settings/summons", "blob",
         "levels/level_24.json: boss.settings.summons"},
        {"levels/level_24.json", "/boss/look", "dragon", "levels/level_24.json: boss.look"},
        {"levels/level_24.json", "/boss/scale", 0, "levels/level_24.json: boss.scale"},
        {"levels/level_24.json", "/boss", nullptr, "levels/level_24.json: boss"},
        {"levels/level_24.json", "/haveBoss", "yes", "levels/level_24.json: haveBoss"},
        {"levels/level_19.json", "/units/0/settings/timeBtwSummon", 0,
         "levels/level_19.json: units[0].settings.timeBtwSummon"},
        {"levels/level_19.json", "/units/0/settings/timeBtwSummon", -2,
         "levels/level_19.json: units[0].settings.timeBtwSummon"},
        {"levels/level_19.json", "/units/0/settings", 5, "levels/level_19.json: units[0].settings"},
        {"levels/level_22.json", "/units/2/speed", -1, "levels/level_22.json: units[2].speed"},
        {"levels/level_22.json", "/units/2/speed", "fast", "levels/level_22.json: units[2].speed"},
        {"levels/level_22.json", "/units/2/room", 7, "levels/level_22.json: units[2].room"},
        {"levels/level_22.json", "/units/2/room", "two", "levels/level_22.json: units[2].room"},
        {"levels/level_22.json", "/units/2/state", "Sleepy", "levels/level_22.json: units[2].state"},
        {"levels/level_22.json", "/units/2/variant", "dragon", "levels/level_22.json: units[2].variant"},
        {"levels/level_22.json", "/units/2/look", "dragon", "levels/level_22.json: units[2].look"},
        {"levels/level_22.json", "/units/2/at", json::array({1, 2}), "levels/level_22.json: units[2].at"},
        {"levels/level_22.json", "/units/2/scale", -1, "levels/level_22.json: units[2].scale"},
        {"levels/level_22.json", "/units/2/asleep", "no", "levels/level_22.json: units[2].asleep"},
        {"levels/level_22.json", "/rooms", 0, "levels/level_22.json: rooms"},
        {"levels/level_22.json", "/rooms", 5, "levels/level_22.json: path"},
        {"levels/level_22.json", "/powerButtonCount", -1, "levels/level_22.json: powerButtonCount"},
        {"levels/level_22.json", "/path/0/stop", false, "levels/level_22.json: path[0].stop"},
        {"levels/level_22.json", "/path", json::array(), "levels/level_22.json: path"},
        {"levels/level_22.json", "/units", nullptr, "levels/level_22.json: units"},
        {"levels/level_22.json", "/sky/top", "blue", "levels/level_22.json: sky.top"},
        {"levels/level_22.json", "/scenery/0/kind", "lava", "levels/level_22.json: scenery[0].kind"},
        // the catalogue
        {"levels/catalogue.json", "/levels/3/id", 9, "levels/catalogue.json: levels[3].id"},
        {"levels/catalogue.json", "/levels/3/file", "level_99.json", "levels/level_99.json"},
        {"levels/catalogue.json", "/arena", nullptr, "levels/catalogue.json: arena"},
        {"levels/catalogue.json", "/levels", json::array({{{"id", 1}, {"file", "level_01.json"}}}),
         "levels/catalogue.json: levels"},
        // the arena
        {"levels/arena.json", "/bosses/0/settings/timeBtwSummon", 0,
         "levels/arena.json: bosses[0].settings.timeBtwSummon"},
        {"levels/arena.json", "/bosses/1/look", "dragon", "levels/arena.json: bosses[1].look"},
        {"levels/arena.json", "/bosses/2", nullptr, "levels/arena.json: bosses"},
        // unit looks
        {"units/summoner.json", "/summon/timeBtwSummon", 0, "units/summoner.json: summon.timeBtwSummon"},
        {"units/summoner.json", "/summon/unit", "dragon", "units/summoner.json: summon.unit"},
        {"units/blob.json", "/states/0/speed", -1, "units/blob.json: states[0].speed"},
        {"units/blob.json", "/states/0/speed", "quick", "units/blob.json: states[0].speed"},
        {"units/blob.json", "/states/1/face", "grin", "units/blob.json: states[1].face"},
        {"units/blob.json", "/states/1/animation", "Dance", "units/blob.json: states[1].animation"},
        {"units/blob.json", "/speed", -1, "units/blob.json: speed"},
        {"units/blob.json", "/mass", 0, "units/blob.json: mass"},
        {"units/blob.json", "/collider/radius", 0, "units/blob.json: collider.radius"},
        {"units/blob.json", "/body/mesh", "teapot", "units/blob.json: body.mesh"},
        {"units/blob.json", "/animations/0/length", 0, "units/blob.json: animations[0].length"},
        {"units/flyer.json", "/variant", "dragon", "units/flyer.json: variant"},
        {"units/boss.json", "/death", "boom", "units/boss.json: death"},
        // skins and skills
        {"data/ShopSO.json", "/listOfSkin/2/idSkin", "three", "data/ShopSO.json: listOfSkin[2].idSkin"},
        {"data/ShopSO.json", "/listOfSkin/2/idSkin", 1, "data/ShopSO.json: listOfSkin[2].idSkin"},
        {"data/ShopSO.json", "/listOfSkin/2/texture", "remote_plaid",
         "data/ShopSO.json: listOfSkin[2].texture"},
        {"data/ShopSO.json", "/listOfSkin/2/isUnlock", "no", "data/ShopSO.json: listOfSkin[2].isUnlock"},
        {"data/ShopSO.json", "/listOfSkin/0/isUnlock", false, "data/ShopSO.json: listOfSkin"},
        {"data/ShopSO.json", "/listOfSkin/2", 7, "data/ShopSO.json: listOfSkin[2]"},
        {"data/ShopSO.json", "/listOfSkin", "all", "data/ShopSO.json: listOfSkin"},
        {"data/SkillSO.json", "/listOfSkill/1/idSkill", 9, "data/SkillSO.json: listOfSkill[1].idSkill"},
        {"data/SkillSO.json", "/listOfSkill/1/percent", 150, "data/SkillSO.json: listOfSkill[1].percent"},
        {"data/SkillSO.json", "/listOfSkill/1/percent", "half", "data/SkillSO.json: listOfSkill[1].percent"},
        {"data/SkillSO.json", "/listOfSkill/1/isUnlock", 1, "data/SkillSO.json: listOfSkill[1].isUnlock"},
        {"data/SkillSO.json", "/listOfSkill/3", nullptr, "data/SkillSO.json: listOfSkill"},
        {"data/UserSO.json", "/currentSkinId", 42, "data/UserSO.json: currentSkinId"},
    };
    for (const Mutation& m : table) {
        const std::string report = CheckWith(m);
        // The expected text may stand anywhere in the report, so the wording after the field is
        // free and further errors do no harm, while an empty report fails. EXPECT lets the loop go
        // on, so one run shows every row that fails.
        EXPECT_NE(report.find(m.expected), std::string::npos)
            << m.file << " " << m.pointer << " = " << m.value.dump() << "\n"
            << report;
    }
}
