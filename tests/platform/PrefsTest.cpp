/*
 * Checks a store of keys and values kept as one JSON object in the data folder. A changed value is
 * written at once unless a batch is open, and Reload reads the file again, so setting, reloading
 * and getting shows that a value really reached the file. A damaged file is set aside and leaves
 * an empty store, while a sound file with odd entries stays and only those entries give the
 * fallback. The list of known keys is shared state, so the test that sets it empties it at its
 * end.
 */
#include "StorageTest.h"

#include "platform/JsonFile.h"
#include "platform/Prefs.h"

using PrefsTest = StorageTest;

namespace {
std::string PrefsPath() {
    return DataFolder::File(Prefs::FILE_NAME);
}
} // namespace

TEST_F(PrefsTest, EveryTypeSurvivesAReloadFromTheFile) {
    // The smallest int is written as a difference because 2147483648 does not fit an int before
    // the minus sign is applied.
    Prefs::SetInt("Ads_Inter_Time", -2147483647 - 1);
    Prefs::SetInt("ads_interval", 45);
    Prefs::SetFloat("Audio_Sound", 33.333336f);
    // Negative zero compares equal to zero, so the check after the reload does not show whether
    // the sign was kept.
    Prefs::SetFloat("Audio_Music", -0.0f);
    Prefs::SetFloat("whole", 1.0f);
    Prefs::SetString("Vibrate_Setting", "True");
    Prefs::SetString("empty", "");
    Prefs::SetString("name", "Zäpwell \"quoted\"\n");

    Prefs::Reload();

    EXPECT_EQ(Prefs::GetInt("Ads_Inter_Time", 7), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetInt("ads_interval", 7), 45);
    EXPECT_EQ(Prefs::GetFloat("Audio_Sound", 7.0f), 33.333336f);
    EXPECT_EQ(Prefs::GetFloat("Audio_Music", 7.0f), 0.0f);
    // A whole float stays a float entry: it must not come back as an int.
    EXPECT_EQ(Prefs::GetInt("whole", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("whole", 7.0f), 1.0f);
    EXPECT_EQ(Prefs::GetString("Vibrate_Setting", "x"), "True");
    EXPECT_EQ(Prefs::GetString("empty", "x"), "");
    EXPECT_EQ(Prefs::GetString("name", "x"), "Zäpwell \"quoted\"\n");
    EXPECT_EQ(Prefs::GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsTest, HasDeleteAndDeleteAllAreWrittenAtOnce) {
    Prefs::SetInt("First_Time_Play", 1);
    Prefs::SetString("resume_ads", "False");
    EXPECT_TRUE(Prefs::HasKey("First_Time_Play"));

    Prefs::DeleteKey("First_Time_Play");
    // Deleting a key that was never set must leave the other entries alone.
    Prefs::DeleteKey("never there");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("First_Time_Play"));
    EXPECT_TRUE(Prefs::HasKey("resume_ads"));

    Prefs::DeleteAll();
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("resume_ads"));
    // DeleteAll leaves an empty object in the file; it does not remove the file.
    EXPECT_EQ(Read(PrefsPath()), "{}");
}

TEST_F(PrefsTest, EntryOfTheWrongShapeReadsAsTheFallback) {
    ASSERT_TRUE(JsonFile::WriteText(Prefs::FILE_NAME,
                                    R"({"f":1.5,"s":3,"i":"12","huge":5000000000,"n":null,"o":{},"w":2})"));
    Prefs::Reload();

    // The fraction is not cut down to 1: a number that is not whole counts as the wrong type for
    // GetInt.
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    // 5000000000 is above the int limit of 2147483647, so it gives the fallback instead of a
    // wrapped number.
    EXPECT_EQ(Prefs::GetInt("huge", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetFloat("s", -1.0f), 3.0f); // a hand-typed whole number is still a number
    EXPECT_EQ(Prefs::GetString("s", "fb"), "fb");
    EXPECT_EQ(Prefs::GetString("o", "fb"), "fb");
    EXPECT_EQ(Prefs::GetInt("w", -1), 2);
    EXPECT_TRUE(Prefs::HasKey("o"));
    // Sound entries stay: the file is not corrupt, only some entries are odd.
    EXPECT_FALSE(Files::Exists(PrefsPath() + ".corrupt"));
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // One text is cut off inside a key, one is empty and one is not JSON. The last two are valid
    // JSON but not objects, and the store treats them as corrupt too.
    const std::string cases[] = {
        R"({"Audio_Sound":1.0,"Audio_Mu)", "", "\x01\xff garbage", R"(["Audio_Sound",1])", R"("True")",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        lines.clear();
        Files::Delete(PrefsPath() + ".corrupt");
        ASSERT_TRUE(JsonFile::WriteText(Prefs::FILE_NAME, text));
        Prefs::Reload();

        EXPECT_FALSE(Prefs::HasKey("Audio_Sound"));
        EXPECT_EQ(LinesWith(PrefsPath()), 1);
        EXPECT_EQ(Read(PrefsPath() + ".corrupt"), text);

        // After the damaged file is out of the way, the store must take new values and write a
        // fresh file.
        Prefs::SetFloat("Audio_Sound", 0.5f);
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetFloat("Audio_Sound"), 0.5f);
    }
}

TEST_F(PrefsTest, NewDataFolderBringsItsOwnStore) {
    Prefs::SetInt("level", 3);
    TempDir other;
    // No Reload follows: moving the data folder is enough for the store to drop the values of the
    // old one.
    DataFolder::Init(other.Path());
    EXPECT_FALSE(Prefs::HasKey("level"));
    Prefs::SetInt("level", 9);

    // Getting 3 back shows that the 9 went to the other folder and did not overwrite this file.
    DataFolder::Init(folder.Path());
    EXPECT_EQ(Prefs::GetInt("level"), 3);
}

TEST_F(PrefsTest, UnwritableFolderKeepsTheGameGoing) {
    // A plain file stands where a folder is needed, so blocker/data cannot be created and the
    // write of the store must fail.
    ASSERT_TRUE(Files::WriteAtomic(folder.File("blocker"), "a plain file"));
    DataFolder::Init(folder.File("blocker/data"));
    lines.clear();

    Prefs::SetInt("Audio_Sound", 1);

    // The failed write costs only the saved copy; the value stays in memory and one line is
    // logged.
    EXPECT_EQ(Prefs::GetInt("Audio_Sound"), 1);
    EXPECT_EQ(LinesWith(PrefsPath()), 1);
}

TEST_F(PrefsTest, AnUnchangedValueWritesNothingAndABatchWritesOnce) {
    Prefs::SetInt("ads_interval", 45);
    Prefs::SetString("Audio_Sound", "True");
    Prefs::Reload(); // read back from the file: the whole number is unsigned JSON now
    int before = Prefs::WriteCount();
    Prefs::SetInt("ads_interval", 45);
    Prefs::SetString("Audio_Sound", "True");
    // The stored 45 and the new 45 must be compared by value, not by JSON number type, or this
    // would count as a change.
    EXPECT_EQ(Prefs::WriteCount(), before);

    {
        Prefs::Batch outer;
        Prefs::SetInt("ads_interval", 30);
        {
            // Closing the inner batch writes nothing. Only the end of the outermost one does, so
            // three changed keys cost one write.
            Prefs::Batch inner;
            Prefs::SetString("Audio_Music", "False");
        }
        Prefs::SetFloat("volume", 0.5f);
        EXPECT_EQ(Prefs::WriteCount(), before);
        // The file holds the old text until the outer batch ends.
        EXPECT_EQ(Read(PrefsPath()), R"({"ads_interval":45,"Audio_Sound":"True"})");
    }
    EXPECT_EQ(Prefs::WriteCount(), before + 1);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("ads_interval"), 30);
    EXPECT_EQ(Prefs::GetString("Audio_Music"), "False");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
}

TEST_F(PrefsTest, KnownKeysDropTheRestOnReadAndRewriteTheFile) {
    ASSERT_TRUE(JsonFile::WriteText(Prefs::FILE_NAME, R"({"Audio_Sound":"True","junk":[1,2],"x":1})"));
    Prefs::SetKnownKeys({"Audio_Sound", "Audio_Music"});
    Prefs::Reload();

    EXPECT_TRUE(Prefs::HasKey("Audio_Sound"));
    EXPECT_FALSE(Prefs::HasKey("junk"));
    EXPECT_EQ(LinesWith("dropped 2 unknown key(s) (\"junk\", \"x\")"), 1);
    // Reading alone brought the file down to the known keys; no Set call was needed.
    EXPECT_EQ(Read(PrefsPath()), R"({"Audio_Sound":"True"})");
    Prefs::SetKnownKeys({});
}
