#pragma once
// The unit looks of the content folder, read once each and kept with what play needs of them: the body
// materials of every state, the body material they tint, the clips, and the shared face materials.
#include "platform/AnimationClip.h"
#include "platform/Material.h"
#include "units/UnitLook.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct UnitLookAssets {
    UnitLook look;
    std::vector<std::shared_ptr<Material>> stateMaterials; // one per record of look.states
    // The material every body of the look shares: white, each body tinted with its state's colour and glow.
    std::shared_ptr<Material> bodyMaterial;
    std::shared_ptr<Material> sleepMaterial;
    std::vector<std::shared_ptr<const AnimationClip>> clips; // one per record of look.animations
    std::vector<std::shared_ptr<Material>> partMaterials;    // one per part
};

class UnitLooks {
public:
    // The look of content/units/NAME.json; none (logged once) when it is missing or faulty.
    static std::shared_ptr<const UnitLookAssets> Get(const std::string& name);
    // The look that a variant uses when a level names none.
    static const char* DefaultLook(const std::string& variant);
    // The shared material that shows a face style, drawn on first use.
    static std::shared_ptr<Material> FaceMaterial(const std::string& style);
    // Forgets what was read (the content folder changed).
    static void Clear();
};
