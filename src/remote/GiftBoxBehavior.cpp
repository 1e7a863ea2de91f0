/*
 * Passes the clip's matching event to the current callback, if one is set.
 */
#include "remote/GiftBoxBehavior.h"

void GiftBoxBehavior::BoxedAction() {
    if (OnBoxedAction) OnBoxedAction();
}

void GiftBoxBehavior::OnAnimationEvent(std::string_view name) {
    if (name == BOXED_EVENT) BoxedAction();
}
