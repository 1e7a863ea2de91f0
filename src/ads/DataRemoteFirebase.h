#pragma once
// The remote-configuration keys the game knows.
struct DataRemoteFirebase {
    // Boolean; copied to the preference key of the same name as 1 or 0.
    static constexpr const char* ADS_RESUME_CHECK = "resume_ads";
    // Integer seconds between two interstitials; copied to the preference key of the same name.
    static constexpr const char* ADS_TIME_INTERVAL = "ads_interval";
    // Integer; copied to the preference key of the same name.
    static constexpr const char* RATING_POPUP_CHECK = "rating_popup";
    static constexpr const char* RATING_POPUP_LEVEL = "rating_location";
};
