#pragma once
// A template builds a fresh object tree; Scene::Instantiate copies it into the scene.
// Levels, the arena, units, effects and UI copies all come from templates.
#include "platform/Math.h"

#include <functional>
#include <memory>
#include <string>

class GameObject;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build, Vec3 position = Vec3(0.0f), Quat rotation = Quat(1, 0, 0, 0))
        : _name(std::move(name)), _build(std::make_shared<Builder>(std::move(build))), _position(position),
          _rotation(rotation) {}

    const std::string& Name() const { return _name; }
    bool Valid() const { return _build && *_build; }
    // The template's own placement, used when Instantiate is given none.
    const Vec3& Position() const { return _position; }
    const Quat& Rotation() const { return _rotation; }
    // Fills a freshly created root (named after the template) with children and components.
    void Build(GameObject& root) const { (*_build)(root); }
    // Copies of one template share this; pools tell kinds apart by it.
    const void* Identity() const { return _build.get(); }

private:
    std::string _name;
    std::shared_ptr<Builder> _build;
    Vec3 _position{0.0f};
    Quat _rotation{1, 0, 0, 0};
};
