/*
 * Gathers the keys under which an event's values are sent, as inline static strings with one
 * shared definition each. They are std::string objects rather than constexpr pointers like the
 * remote-configuration keys, so they cannot be used where a constant expression is required.
 */
#pragma once
// Analytics parameter names for further events of the game.
#include <string>

struct FirebaseParamID {
    static inline const std::string CURRENT_LEVEL = "current_level";
    static inline const std::string LOSE_COUNT = "lose_count";
    static inline const std::string TRY_COUNT = "try_count";
    static inline const std::string RUN_TIME = "run_time";
    static inline const std::string RESULT = "result";
    static inline const std::string AD_LOCATION = "ad_location";
    static inline const std::string AD_TYPE = "ad_type";
    static inline const std::string AD_RESULT = "ad_result";
    static inline const std::string LOADING_TIME = "loading_time";
    static inline const std::string LOADING_STATUS = "loading_status";
    static inline const std::string STEP = "step";
    static inline const std::string STEP_TIME = "step_time";
    static inline const std::string TUTORIAL_TIME = "tutorial_time";
};
