#pragma once
// Puts the target unit to sleep or wakes it, a limited number of times per level; never a speaker.
#include "remote/RemoteButton.h"

class Material;
class WorldText;

class PowerButton : public RemoteButton {
public:
    PowerButton() { _animationName = RemoteAnimationName::Press_Power; }

    void Init(RemoteController* remoteController) override;
    // Grants num presses and refreshes the colour and the count.
    void SetUpButton(int num);
    // Scene wiring: the label that shows the presses left.
    void SetPowerCountText(WorldText* text) { _powerCountText = text; }
    Material* GetMaterial() const { return _material; }
    int NumPressLeft() const { return _numPressLeft; }
    int NumberCanPress() const { return _numberCanPress; }
    bool IsActive() const { return _isActive; }
    void RefreshLook() override { UpdateButtonStatus(); }
    bool ActsOn(const Enemy* enemy) const override { return _isActive && enemy && CheckSpicifyEnemy(enemy); }
    bool ChangesState() const override { return true; }

protected:
    void PressButtonAction(Enemy* enemy) override;

private:
    friend class RemoteController;
    bool CheckSpicifyEnemy(const Enemy* enemy) const;
    void CheckIfButtonActive();
    void UpdateButtonStatus();
    void UpdatePowerButtonText();

    WorldText* _powerCountText = nullptr;
    int _numberCanPress = 0;
    int _numPressLeft = 0;
    bool _isActive = false;
    Material* _material = nullptr;
};
