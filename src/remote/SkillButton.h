#pragma once
// A skill of the remote: while on, a press removes the target unit with the skill's staged effect. In the
// survival arena a button switches itself off after one use.
#include "platform/Math.h"
#include "remote/RemoteButton.h"

#include <utility>
#include <vector>

class Material;

class SkillButton : public RemoteButton {
public:
    void Init(RemoteController* remoteController) override;
    int Id() const { return _id; }
    // Scene wiring: the id of the skill this button stands for.
    void SetId(int id) { _id = id; }
    bool IsActive() const { return _isActive; }
    // Stores the value and shows it on the button.
    void SetIsActive(bool active);
    Material* GetMaterial() const { return _material; }
    // The button's other parts (collar, icon) with their lit colours: dimmed while the skill is off.
    const std::vector<std::pair<Material*, Color>>& DimmedParts() const { return _dimmedParts; }
    void RefreshLook() override { CheckIfButtonActive(); }
    bool ActsOn(const Enemy* enemy) const override { return CanTake(enemy); }
    bool ChangesState() const override { return true; }

protected:
    // The step every skill shares: the unit stops falling and is marked as taken.
    void PressButtonAction(Enemy* enemy) override;
    virtual void CheckIfButtonActive();

    // The guard of every skill: on, and the unit not already taken by one.
    bool CanTake(const Enemy* enemy) const;
    // In the survival arena one use spends the button.
    void SpendInSurvival();

    int _id = 0;
    bool _isActive = false;
    Material* _material = nullptr;
    std::vector<std::pair<Material*, Color>> _dimmedParts;
};
