/*
 * Checks how unit look files are read and how their faults are reported. UnitLook::FromJson reads
 * one look and adds what it finds wrong to a list, each problem with its field and message.
 * UnitLookChecker::CheckAll, run through ContentChecker, covers a whole content folder and names
 * the file. Most cases take the shipped blob look, change a little of it and look for the matching
 * problem.
 */
#include "units/UnitLook.h"
#include "game/ContentChecker.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "units/UnitLookChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {
nlohmann::json ShippedBlob() {
    auto text = Files::ReadText(std::string(ZW_TEST_CONTENT_DIR) + "/units/blob.json");
    // A file that cannot be read becomes an empty object, so the value is not taken from an empty
    // optional.
    return nlohmann::json::parse(text.value_or("{}"));
}

bool Has(const std::vector<ContentProblem>& problems, const std::string& field, const std::string& words) {
    // The field must match exactly, index included, while the message need only contain the words,
    // so its wording around them may change.
    for (const auto& p : problems)
        if (p.field == field && p.message.find(words) != std::string::npos) return true;
    return false;
}
} // namespace

TEST(UnitLookTest, TheShippedLooksPassTheChecker) {
    ContentChecker checker(ZW_TEST_CONTENT_DIR);
    checker.Add("units", &UnitLookChecker::CheckAll);
    EXPECT_TRUE(checker.Run());
    // Puts each error in the test output, so a failure says which content is at fault.
    for (const auto& e : checker.Errors())
        ADD_FAILURE() << e;
}

TEST(UnitLookTest, ALookWithoutARecordItNeedsIsRejectedNamingTheField) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        const char* field;
        const char* words;
    };
    // Builds an edit that removes the first record of a list whose key has the given value. The
    // edit keeps the bare pointers, which is fine for string literals because they last as long as
    // the program.
    auto drop = [](const char* list, const char* key, const char* value) {
        return [=](nlohmann::json& j) {
            auto& a = j[list];
            for (auto it = a.begin(); it != a.end(); ++it)
                if ((*it)[key] == value) {
                    // Erasing makes the loop's iterator invalid, so the edit must return at once.
                    a.erase(it);
                    return;
                }
        };
    };
    // The first three remove a record the look needs; the others put in a value that cannot be
    // resolved. In those the field carries the position, such as states[0].face, so an author can
    // find the entry.
    const Case cases[] = {
        {"no Stun record", drop("states", "state", "Stun"), "states", "no record for Stun"},
        {"no attack clip", drop("animations", "name", "Attack"), "animations", "no clip for Attack"},
        {"no clip a state plays", drop("animations", "name", "Stunned"), "animations", "no clip for Stunned"},
        {"unknown face", [](nlohmann::json& j) { j["states"][0]["face"] = "grumpy"; }, "states[0].face",
         "no face"},
        {"unknown effect", [](nlohmann::json& j) { j["death"] = "boom"; }, "death", "no effect"},
        {"unknown motion", [](nlohmann::json& j) { j["animations"][0]["motion"] = "moonwalk"; },
         "animations[0].motion", "no motion"},
        {"bad colour", [](nlohmann::json& j) { j["sleep"]["color"] = "blue"; }, "sleep.color",
         "not a colour"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one case's damage does not show up in the next.
        nlohmann::json j = ShippedBlob();
        c.breakIt(j);
        std::vector<ContentProblem> problems;
        UnitLook::FromJson("blob", j, problems);
        EXPECT_TRUE(Has(problems, c.field, c.words)) << c.what;
    }
}

TEST(UnitLookTest, TheCheckerNamesTheFileOfABrokenLook) {
    TempDir dir;
    // Works on a copy, so the shipped files stay untouched.
    std::filesystem::copy(std::string(ZW_TEST_CONTENT_DIR) + "/units", dir.Path() + "/units");
    nlohmann::json j = ShippedBlob();
    // The JSON is still well formed here. What is wrong is that no look called ghost exists, so it
    // takes a check of the reference to find it.
    j["summon"] = {{"unit", "ghost"}};
    Files::WriteAtomic(dir.Path() + "/units/blob.json", j.dump());
    // Cut off after the key, so this one does not even parse. One run must report both files,
    // which means a parse failure may not end the check.
    Files::WriteAtomic(dir.Path() + "/units/flyer.json", "{\"variant\": ");
    ContentChecker checker(dir.Path());
    checker.Add("units", &UnitLookChecker::CheckAll);
    EXPECT_FALSE(checker.Run());
    auto mentions = [&](const std::string& text) {
        for (const auto& e : checker.Errors())
            if (e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("units/blob.json")) << "the unknown summoned look";
    EXPECT_TRUE(mentions("ghost"));
    EXPECT_TRUE(mentions("units/flyer.json")) << "the truncated file";
}

// Look files written before the angry walk's name was spelled right still load, to the same animation.
TEST(UnitLookTest, TheAngryWalkIsReadInBothSpellings) {
    for (const char* spelling : {"Madness_Walk", "Madess_Walk"}) {
        nlohmann::json j = ShippedBlob();
        // The state and the clip are renamed together, because a state finds its clip by that
        // name; changing one alone would leave the state without a clip.
        for (auto& s : j["states"])
            if (s["state"] == "Angry") s["animation"] = spelling;
        for (auto& a : j["animations"])
            if (a["name"] == "Madness_Walk") a["name"] = spelling;
        std::vector<ContentProblem> problems;
        UnitLook look = UnitLook::FromJson("blob", j, problems);
        EXPECT_TRUE(problems.empty()) << spelling;
        ASSERT_NE(look.FindState(EnemyStateEnum::Angry), nullptr) << spelling;
        // The enum has a single member for this walk, and both spellings must lead to it.
        EXPECT_EQ(look.FindState(EnemyStateEnum::Angry)->animation, EnemyAnimationEnum::Madess_Walk)
            << spelling;
        EXPECT_NE(look.FindAnimation(EnemyAnimationEnum::Madess_Walk), nullptr) << spelling;
    }
}
