/*
 * Collects the path's points and stops from its children, then steps through the stops; Init must
 * run before ChangeStopPoint has any to offer.
 */
#include "level/PathFollow.h"

#include "game/UnitTag.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void PathFollow::Init() {
    _listPathPoint.clear();
    _listStopPoint.clear();
    for (GameObject* child : Object().Children()) {
        _listPathPoint.push_back(child->Position());
        if (child->CompareTag(UnitTag::STOP_POINT_TAG)) _listStopPoint.push_back(child);
    }
    if (_listStopPoint.empty()) {
        Log::Info("Path " + Object().name + " has no stop point: the player will not stop");
        _currentStopPoint = nullptr;
        return;
    }
    // The index survives a repeated Init and restarts only when it no longer fits the list.
    if (_currentIndexStopPoint >= static_cast<int>(_listStopPoint.size())) _currentIndexStopPoint = 0;
    _currentStopPoint = _listStopPoint[_currentIndexStopPoint];
}

void PathFollow::ChangeStopPoint() {
    if (_listStopPoint.empty()) return;
    // Stops at the last index, so further calls keep the final stop.
    if (_currentIndexStopPoint < static_cast<int>(_listStopPoint.size()) - 1) ++_currentIndexStopPoint;
    _currentStopPoint = _listStopPoint[_currentIndexStopPoint];
}
