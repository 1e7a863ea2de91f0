/*
 * Keeps a list of the living beams and works out the matrix that stretches a mesh one unit long in
 * z between a beam's two ends.
 */
#include "platform/Beam.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace {
std::vector<Beam*>& Beams() {
    static std::vector<Beam*> all;
    return all;
}
} // namespace

Beam::Beam() {
    Beams().push_back(this);
}

Beam::~Beam() {
    auto& all = Beams();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Beam::SetPoints(const Vec3& from, const Vec3& to) {
    _usePoints = true;
    _from = from;
    _to = to;
}

Mat4 Beam::Model() const {
    Vec3 from = _from, to = _to;
    if (!_usePoints) {
        from = Object().TransformPoint(Vec3(0.0f));
        to = Object().TransformPoint(Vec3(0.0f, 0.0f, 1.0f));
    }
    Vec3 along = to - from;
    float length = glm::length(along);
    // Ends that coincide give no direction; zero scale makes the beam vanish instead of dividing
    // by zero.
    if (length < 1e-6f) return glm::scale(Mat4(1.0f), Vec3(0.0f));
    Vec3 dir = along / length;
    // For a nearly vertical beam the y axis would be almost parallel to the direction and fix no
    // rotation.
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Mat4 rot = glm::mat4_cast(MathUtil::LookRotation(dir, up));
    return glm::translate(Mat4(1.0f), from) * rot * glm::scale(Mat4(1.0f), Vec3(width, width, length));
}

const std::vector<Beam*>& Beam::All() {
    return Beams();
}
