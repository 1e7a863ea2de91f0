#pragma once
// The path of a level: its child objects in order are the points the player walks through; those tagged
// "StopPoint" are where the player stops to play a room.
#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

class GameObject;

class PathFollow : public Component {
public:
    // At level start: collects the points and stop points from the children.
    void Init();
    // On entering a room: the next stop point becomes the one to stop at (the last one stays).
    void ChangeStopPoint();

    const std::vector<Vec3>& ListPathPoint() const { return _listPathPoint; }
    const std::vector<GameObject*>& ListStopPoint() const { return _listStopPoint; }
    // None when the path has no stop point.
    GameObject* CurrentStopPoint() const { return _currentStopPoint; }

private:
    std::vector<Vec3> _listPathPoint;
    std::vector<GameObject*> _listStopPoint;
    GameObject* _currentStopPoint = nullptr;
    int _currentIndexStopPoint = 0;
};
