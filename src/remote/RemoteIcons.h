#pragma once
// The pictures printed on the remote's buttons, one per button of the catalogue (ButtonCatalogue.h, in
// its order), painted once as white shapes on a clear ground (the icon's material gives them their
// colour).
//
// A picture is drawn as a shape in its own square: x and y from -1 to 1, y pointing to the picture's top.
// The texture holds the top row first, as every picture of the engine does; a mesh whose texture v runs up
// the face (as Mesh::Plane's does) would therefore show it upside down, which is why the face's icon
// quads run v from the tip down (RemoteBuilder's IconPlane).
#include "platform/Math.h"
#include "platform/Texture.h"

#include <cstddef>
#include <memory>

class RemoteIcons {
public:
    // The signed distance of a point of the picture's square to the shape's edge; negative inside.
    using Shape = float (*)(Vec2);

    // The picture of the catalogue's button at that index (a plain white one past the catalogue's end).
    static std::shared_ptr<Texture> For(size_t button);
    // Its shape: the sprite tool paints a skill's picture for the UI from it when it has no art of its own.
    static Shape ShapeOf(size_t button);
};
