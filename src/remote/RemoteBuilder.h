#pragma once
// Builds the remote the player holds: the body in the skin's texture, the coloured buttons with their
// icons and colliders, the tip with its beam, the clips on the animator, and the skills' effects.
#include "platform/Math.h"
#include "remote/RemoteAnimation.h"

#include <string>
#include <vector>

class GameObject;
class PlayerController;
class RemoteController;

class RemoteBuilder {
public:
    // The point of the resting view the ray from the tip runs through, in the camera's space.
    static Vec3 AimPointInView();
    // The length of the visible beam (the ray's length until the player sets its own).
    static constexpr float BEAM_LENGTH = 25.0f;

    // Builds the remote as a child of the camera and returns its controller.
    static RemoteController* Build(GameObject& camera);
    // Builds the remote under the player's camera and hands it to the player.
    static RemoteController* HandTo(PlayerController& player);

    // What the remote is made of, for the content check.
    // The remote's clips, the rest pose first.
    static std::vector<RemoteAnimation> ListOfAnimation();
    // Every button's clip, in the order the buttons sit under the holder.
    static std::vector<RemoteAnimationName> ButtonAnimations();
    static std::vector<std::string> ButtonNames();
    // The skill buttons' skill ids, in the order the remote finds them.
    static std::vector<int> SkillIds();
};
