#pragma once
// The remote's skins and which of them the player owns.
#include "game/IDataSO.h"
#include "game/Skin.h"

#include <string>
#include <vector>

class ShopSO : public IDataSO {
public:
    // Far beyond the shop's few skins: the rest of a longer authored list is not read.
    static constexpr size_t MAX_SKINS = 64;

    std::vector<Skin> ListOfSkin;

    // Every skin locked but the first.
    void ResetData() override;
    // Takes the authored skins from a content file; a missing or bad file is logged and changes nothing.
    bool LoadAuthored(const std::string& path);
};
