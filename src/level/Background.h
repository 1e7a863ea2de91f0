#pragma once
// Turns the sky slowly about its up axis.
#include "platform/Component.h"

class GameObject;

class Background : public Component {
public:
    // Scene wiring: the sky's object and its turn in degrees per second.
    void Setup(GameObject* skyTrans, float rotateSpeed) {
        _skyTrans = skyTrans;
        _rotateSpeed = rotateSpeed;
    }

protected:
    void Update() override;

private:
    GameObject* _skyTrans = nullptr;
    float _rotateSpeed = 5.0f;
};
