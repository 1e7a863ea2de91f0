#pragma once
// How the desktop ad network behaves: how long a load takes, how often it fills, how long a rewarded
// video runs and what an impression earns. Read from "ad_network.json" in the data folder.
#include <cstdint>
#include <string>

struct LocalAdSettings {
    static constexpr const char* FILE_NAME = "ad_network.json";

    double loadSeconds = 1.0;
    double fillRate = 1.0; // 0: never fills, 1: always
    uint32_t seed = 7;
    double rewardSeconds = 5.0; // the countdown before the reward
    double revenueMin = 0.002;  // USD per impression
    double revenueMax = 0.02;

    // The file's values over the defaults; a missing file keeps them, a bad entry is logged and skipped.
    static LocalAdSettings Load();
};
