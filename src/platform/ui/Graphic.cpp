/*
 * Looks up the RectTransform on the graphic's own object at each call.
 */
#include "platform/Graphic.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

RectTransform* Graphic::Rect() const { return Object().GetComponent<RectTransform>(); }
