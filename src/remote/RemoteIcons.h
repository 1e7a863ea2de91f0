#pragma once
// The pictures printed on the remote's buttons, painted once as white shapes on a clear ground (the
// icon's material gives them their colour).
#include "platform/Texture.h"

#include <memory>

enum class RemoteIcon { Power, Increase, Decrease, Change, Mute, BlackHole, IceFreeze, Lightning, GiftBox };

class RemoteIcons {
public:
    static std::shared_ptr<Texture> For(RemoteIcon icon);
};
