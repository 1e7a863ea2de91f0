/*
 * Holds the table that ties each clip name to its loudness role and to the function that builds
 * its track, so a new sound is made known by adding a row.
 */
#include "SoundBook.h"

#include "Recipes.h"

const std::vector<SoundRecipe>& SoundBook::All() {
    using R = SoundRole;
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    // Rows store function pointers: no track is built until a caller runs build. Names must stay
    // unique, since each becomes a file name.
    static const std::vector<SoundRecipe> recipes = {
        {"Ally", R::Ambient, Ally},
        {"Angry", R::Ambient, Angry},
        {"Attack", R::Ambient, Attack},
        {"BlackHole", R::Press, BlackHole},
        {"BossDeath", R::Stinger, BossDeath},
        {"Death", R::Ambient, Death},
        {"Enemy", R::Ambient, Enemy},
        {"Enlarge", R::Press, Enlarge},
        {"Freeze", R::Press, Freeze},
        {"Lighting", R::Press, Lighting},
        {"Lose", R::Stinger, Lose},
        {"Minimize", R::Press, Minimize},
        {"Neutral", R::Ambient, Neutral},
        {"Present", R::Press, Present},
        {"RunRoom", R::Ambient, RunRoom},
        {"Stun", R::Ambient, Stun},
        {"Summon", R::Ambient, Summon},
        {"SwitchState", R::Press, SwitchState},
        {"TurnOffOn", R::Press, TurnOffOn},
        {"Win", R::Stinger, Win},
        {"Confetti", R::Ambient, Confetti},
        {"UiTap", R::Press, UiTap},
        {"Dud", R::Press, Dud},
        {"RoomCleared", R::Stinger, RoomCleared},
        {"Unlock", R::Stinger, Unlock},
        {"SpeakerUnit", R::Music, SpeakerUnit},
        {"Background", R::Background, Background},
    };
    return recipes;
}
