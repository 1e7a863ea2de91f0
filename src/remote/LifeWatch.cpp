/*
 * Shares one lifetime flag per object with coroutines, and kills the object's tweens when it is
 * destroyed.
 */
#include "remote/LifeWatch.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

std::shared_ptr<const bool> LifeWatch::Watch(GameObject& object) {
    auto* watch = object.GetComponent<LifeWatch>();
    if (!watch) watch = object.AddComponent<LifeWatch>();
    return watch->_alive;
}

void LifeWatch::OnDestroy() {
    *_alive = false;
    Tweens::Kill(&Object());
}
