#pragma once
// One look of the remote, as authored in content/data/ShopSO.json.
#include <string>

struct Skin {
    std::string imagePreview; // sprite of the skin in the shop
    std::string texture;      // texture put on the remote's body
    int idSkin = 0;
    bool isUnlock = false;
};
