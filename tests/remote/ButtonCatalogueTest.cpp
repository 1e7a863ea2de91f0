// Every button of the catalogue is on the remote as the catalogue says: its class with its clip, its skill
// id, its icon, its clip on the animator, and the sound a press at a walker makes heard.
#include "RemoteTest.h"

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "remote/ButtonCatalogue.h"
#include "remote/RemoteIcons.h"
#include "services/SoundClips.h"

#include <string>

namespace {
// Walkers are spawned and aimed at through this one point, so the ray and the unit cannot drift
// apart.
const Vec3 AHEAD{0.0f, 0.0f, 6.0f};

// True if a source in the sound service's pool is playing a clip of this name now. Sources without
// a clip are passed over before the name is read.
bool Playing(const std::string& clip) {
    for (AudioSource* s : AudioController::audioController->audioSources)
        if (s->IsPlaying() && s->Clip() && s->Clip()->Name() == clip) return true;
    return false;
}
} // namespace

class ButtonCatalogueTest : public RemoteTest {};

TEST_F(ButtonCatalogueTest, EveryEntryIsAButtonOfTheRemoteWithItsClipIdAndIcon) {
    std::vector<RemoteButton*> onFace;
    camera->FindDeep("Buttons")->GetComponentsInChildren<RemoteButton>(onFace, true);
    // This has to stop the test on a mismatch, since the loop below uses the catalogue's index on
    // onFace.
    ASSERT_EQ(onFace.size(), ButtonCatalogue::COUNT) << "a button of the face is not in the catalogue";
    auto* animator = camera->FindDeep("Remote")->GetComponent<Animator>();
    for (size_t i = 0; i < ButtonCatalogue::COUNT; ++i) {
        const ButtonEntry& entry = ButtonCatalogue::ENTRIES[i];
        SCOPED_TRACE(entry.name);
        EXPECT_NE(entry.add, nullptr) << "the entry names no class";
        RemoteButton* button = Button(entry.name);
        ASSERT_NE(button, nullptr);
        // The position matters beyond looks: the icon at the end of this loop is looked up by the
        // same index.
        EXPECT_EQ(button, onFace[i]) << "the face holds the buttons in the catalogue's order";
        EXPECT_EQ(button->AnimationName(), entry.press) << "the class plays another clip than its entry";
        EXPECT_TRUE(animator->HasState(entry.clipName));
        // The cast gives null for a button that is no skill, so the comparison fails both for a
        // skill entry with a plain class and for a plain entry with a skill class. The id is
        // compared only where there is one.
        auto* skill = dynamic_cast<SkillButton*>(button);
        EXPECT_EQ(skill != nullptr, entry.IsSkill());
        if (skill) {
            EXPECT_EQ(skill->Id(), entry.skillId);
        }
        GameObject* icon = button->Object().FindChild("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetComponent<MeshRenderer>()->SharedMaterial()->mainTexture, RemoteIcons::For(i));
    }
}

TEST_F(ButtonCatalogueTest, APressAtAWalkerMakesTheCataloguesSoundHeard) {
    for (const ButtonEntry& entry : ButtonCatalogue::ENTRIES) {
        SCOPED_TRACE(entry.name);
        Enemy* unit = Spawn(AHEAD);
        Aim(AHEAD);
        remote->SetPowerButton(3);
        // Skill buttons are unlocked by their own id before the press; the other entries have no
        // skill to unlock.
        if (entry.IsSkill()) GameController::UnlockNewSkill(entry.skillId);
        // Clears what earlier presses left in the pool, so a sound still running from the previous
        // entry cannot count for this one.
        AudioController::ReleaseSounds();
        Press(entry.name);
        bool heard = false;
        // The pool is checked before each frame is stepped, so a sound started by the press itself
        // counts as well as one that comes up to nine frames later. The loop ends at the first
        // hit, before a short clip can run out.
        for (int frame = 0; frame < 10 && !heard; ++frame) {
            heard = Playing(SoundClipsName(entry.sound));
            Frames(1);
        }
        EXPECT_TRUE(heard) << SoundClipsName(entry.sound) << " is not heard";
        // Gives the press time to play out before the next entry. The unit may already be inactive
        // by then, hence the check before hiding it.
        Advance(3.0);
        if (unit->Object().ActiveSelf()) unit->Object().SetActive(false);
        Frames(1);
    }
}
