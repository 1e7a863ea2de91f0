/*
 * Gathers event names as inline static strings, so the header can be included in many source files
 * while each string is still defined just once.
 */
#pragma once
// Analytics event names for further events of the game.
#include <string>

struct FirebaseEventID {
    static inline const std::string GAME_START = "game_start";
    static inline const std::string GAME_END = "game_end";
    static inline const std::string AD_START = "ad_start";
    static inline const std::string AD_CLOSE = "ad_close";
    static inline const std::string FIRST_LOADING = "first_loading";
    static inline const std::string TURORIAL_START = "tutorial_start";
    static inline const std::string TUTORIAL_END = "tutorial_end";
};
