#pragma once
// Every button of the remote in one table, in the order they sit on its face (row by row from the tip,
// left to right; the plain buttons first, then the skills). Everything else about the buttons is sized
// and checked from it: the face's layout, the clips, the icons, the skill list, the tutorial's names and
// the tests. CONVENTIONS.md ("A new remote button", "A new skill") lists the steps of adding one.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "remote/BlackHoleButton.h"
#include "remote/ChangeButton.h"
#include "remote/DecreaseButton.h"
#include "remote/GiftBoxButton.h"
#include "remote/IceFreezeButton.h"
#include "remote/IncreaseButton.h"
#include "remote/LightningButton.h"
#include "remote/MuteButton.h"
#include "remote/PowerButton.h"
#include "remote/RemoteAnimationName.h"
#include "remote/RemoteEffects.h"
#include "services/SoundClips.h"

#include <cstddef>
#include <iterator>
#include <string_view>

struct ButtonEntry {
    const char* name;                         // the button's object, and what the tutorial's hints name
    RemoteAnimationName press;                // the clip its press plays (its class's own)
    const char* pressLabel;                   // the clip's member name, for the log ("Press_Mute")
    const char* clipName;                     // the animator's state of that clip
    RemoteButton* (*add)(GameObject& button); // puts the button's class, wired, on its object
    unsigned color;                           // collar and icon
    SoundClips sound;                         // what a press at a walker makes heard
    // What the player reads on the button: its hint says "Tap " and this. Empty for a skill, which the
    // win screen introduces as it unlocks, so it needs no hint.
    const char* shownAs;
    int skillId = 0;         // a skill's idSkill (data/SkillSO.json); 0 for a plain button
    const char* sprite = ""; // a skill's picture in the UI atlas (its "image" in data/SkillSO.json)
    float size = 1.0f;       // the cap's radius against the others of its kind

    constexpr bool IsSkill() const { return skillId > 0; }
};

namespace ButtonCatalogue {
// Copies of each skill's effects made ahead, so that a skill used in play copies no template; the game
// tops the stock up again as each level starts (Scene::Restock).
constexpr int SKILL_EFFECTS_STOCKED = 4;

inline Template Stocked(Scene& scene, Template effect) {
    scene.Stock(effect, SKILL_EFFECTS_STOCKED);
    return effect;
}

template <class Button> RemoteButton* Add(GameObject& object) {
    return object.AddComponent<Button>();
}

inline RemoteButton* AddBlackHole(GameObject& object) {
    auto* skill = object.AddComponent<BlackHoleButton>();
    skill->SetEffect(Stocked(object.GetScene(), RemoteEffects::BlackHole()));
    return skill;
}

inline RemoteButton* AddIceFreeze(GameObject& object) {
    auto* skill = object.AddComponent<IceFreezeButton>();
    Scene& scene = object.GetScene();
    skill->SetEffects(Stocked(scene, RemoteEffects::Frostbite()), Stocked(scene, RemoteEffects::IceBlock()),
                      Stocked(scene, RemoteEffects::IcePieces()));
    return skill;
}

inline RemoteButton* AddLightning(GameObject& object) {
    auto* skill = object.AddComponent<LightningButton>();
    skill->SetEffect(Stocked(object.GetScene(), RemoteEffects::Lightning()));
    return skill;
}

inline RemoteButton* AddGiftBox(GameObject& object) {
    auto* skill = object.AddComponent<GiftBoxButton>();
    skill->SetGiftBox(Stocked(object.GetScene(), RemoteEffects::GiftBox()));
    return skill;
}

using A = RemoteAnimationName;
using S = SoundClips;

inline constexpr ButtonEntry ENTRIES[] = {
    {"Mute", A::Press_Mute, "Press_Mute", "remote_press_mute", Add<MuteButton>, 0xFF9F43, S::SwitchState,
     "MUTE"},
    {"Power", A::Press_Power, "Press_Power", "remote_press_power", Add<PowerButton>, 0xFF4D6A, S::TurnOffOn,
     "POWER", 0, "", 1.1f},
    {"Change", A::Press_Change, "Press_Change", "remote_press_change", Add<ChangeButton>, 0x22C3B4,
     S::SwitchState, "CH"},
    {"Increase", A::Press_Increase, "Press_Increase", "remote_press_increase", Add<IncreaseButton>, 0x3CCB5A,
     S::Enlarge, "+"},
    {"Decrease", A::Press_Decrease, "Press_Decrease", "remote_press_decrease", Add<DecreaseButton>, 0x3D8BFF,
     S::Minimize, "-"},
    {"BlackHole", A::Press_Skill_01, "Press_Skill_01", "remote_press_skill_01", AddBlackHole, 0x7B4DFF,
     S::BlackHole, "", 1, "skill_black_hole"},
    {"IceFreeze", A::Press_Skill_02, "Press_Skill_02", "remote_press_skill_02", AddIceFreeze, 0x1FB5EA,
     S::Freeze, "", 2, "skill_ice_freeze"},
    {"Lightning", A::Press_Skill_03, "Press_Skill_03", "remote_press_skill_03", AddLightning, 0xF5A800,
     S::Lighting, "", 3, "skill_lightning"},
    {"GiftBox", A::Press_Skill_04, "Press_Skill_04", "remote_press_skill_04", AddGiftBox, 0xFF4F9A,
     S::Present, "", 4, "skill_gift_box"},
};

inline constexpr size_t COUNT = std::size(ENTRIES);

constexpr size_t CountOf(bool skills) {
    size_t n = 0;
    for (const ButtonEntry& e : ENTRIES)
        n += e.IsSkill() == skills ? 1 : 0;
    return n;
}
inline constexpr size_t PLAIN_COUNT = CountOf(false);
inline constexpr size_t SKILL_COUNT = CountOf(true);

// The face: rows of up to three buttons, the plain buttons' rows first; only four rows stay clear of the
// banner at the foot of a portrait screen.
inline constexpr size_t FACE_COLUMNS = 3;
inline constexpr size_t FACE_ROWS = 4;
constexpr size_t RowsFor(size_t buttons) {
    return (buttons + FACE_COLUMNS - 1) / FACE_COLUMNS;
}

// How many of a kind's buttons stand in its row r: dealt as evenly as they go, the fuller rows first.
constexpr size_t InRow(size_t buttons, size_t r) {
    const size_t rows = RowsFor(buttons);
    return rows == 0 ? 0 : buttons / rows + (r < buttons % rows ? 1 : 0);
}

// The index of the named button; COUNT when there is none.
constexpr size_t IndexOf(std::string_view name) {
    for (size_t i = 0; i < COUNT; ++i)
        if (name == ENTRIES[i].name) return i;
    return COUNT;
}

constexpr bool EveryNameAndClipOnce() {
    for (size_t i = 0; i < COUNT; ++i)
        for (size_t j = i + 1; j < COUNT; ++j)
            if (std::string_view(ENTRIES[i].name) == ENTRIES[j].name ||
                ENTRIES[i].press == ENTRIES[j].press ||
                std::string_view(ENTRIES[i].clipName) == ENTRIES[j].clipName)
                return false;
    return true;
}

// Plain buttons first, then the skills with ids 1, 2, 3... in order (the saved skill list's order).
constexpr bool PlainFirstThenSkillsInIdOrder() {
    int nextId = 1;
    for (size_t i = 0; i < COUNT; ++i) {
        if (i < PLAIN_COUNT && ENTRIES[i].IsSkill()) return false;
        if (i >= PLAIN_COUNT && ENTRIES[i].skillId != nextId++) return false;
    }
    return true;
}

// The class (`add`) is checked by the catalogue's test, not here: GCC's sanitizer builds do not take a
// function's address as a constant.
constexpr bool EveryEntryComplete() {
    for (const ButtonEntry& e : ENTRIES) {
        if (e.press == RemoteAnimationName::Idle || !e.pressLabel || !*e.pressLabel ||
            !e.clipName || !*e.clipName || !e.shownAs || !e.sprite)
            return false;
        // A plain button is taught by a hint that names what it shows; a skill is pictured in the atlas.
        if (e.IsSkill() ? !*e.sprite : !*e.shownAs) return false;
    }
    return true;
}

static_assert(EveryNameAndClipOnce(),
              "ButtonCatalogue: two buttons share a name, a press clip or a clip name");
static_assert(PlainFirstThenSkillsInIdOrder(),
              "ButtonCatalogue: list the plain buttons first, then the skills with ids 1, 2, 3... in order");
static_assert(
    EveryEntryComplete(),
    "ButtonCatalogue: every button needs its clip, clip name and label; a plain button "
    "what it shows (shownAs), a skill its sprite");
static_assert(RowsFor(PLAIN_COUNT) + RowsFor(SKILL_COUNT) <= FACE_ROWS,
              "ButtonCatalogue: the buttons need more than the four rows of three that fit above the banner");
// The face is seen at a slant: a third button on its lowest row reaches off a portrait screen's right edge.
static_assert(RowsFor(PLAIN_COUNT) + RowsFor(SKILL_COUNT) < FACE_ROWS ||
                  InRow(SKILL_COUNT, RowsFor(SKILL_COUNT) - 1) < FACE_COLUMNS,
              "ButtonCatalogue: the face's lowest row holds two buttons at most");
} // namespace ButtonCatalogue
