#pragma once
// A glowing rod between two world points (the remote's ray: green on a hit, red on a miss). Without points
// it runs along its object's +z from the origin to local z = 1, so the object's z scale is its length.
#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

class Beam : public Component {
public:
    Beam();
    ~Beam() override;

    Color color = MathUtil::Hex(0x4DFF88);
    float width = 0.03f;

    void SetPoints(const Vec3& from, const Vec3& to);
    // Back to following the object's +z.
    void ClearPoints() { _usePoints = false; }
    // The world transform of a unit rod (radius 0.5, z from 0 to 1) stretched to this beam.
    Mat4 Model() const;

    static const std::vector<Beam*>& All();

private:
    bool _usePoints = false;
    Vec3 _from{0.0f};
    Vec3 _to{0.0f, 0.0f, 1.0f};
};
