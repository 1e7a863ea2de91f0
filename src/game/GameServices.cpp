/*
 * Keeps one shared services pointer without owning it, and answers with standIn while null.
 */
#include "game/GameServices.h"

namespace {
GameServices standIn;
GameServices* installed = nullptr;
} // namespace

GameServices& GameServices::Installed() {
    return installed ? *installed : standIn;
}

void GameServices::Install(GameServices* services) {
    installed = services;
}
