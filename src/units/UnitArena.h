#pragma once
// What a unit asks of the survival arena it fights in. The arena implements it.
class Enemy;
class GameObject;

class UnitArena {
public:
    virtual ~UnitArena() = default;
    // A unit made for the arena joins the arena's list.
    virtual void AddEnemy(Enemy* enemy) = 0;
    // The arena's player, whom hostile units walk to.
    virtual GameObject* ArenaPlayer() const = 0;
    // The arena's own object: summoned units become its children.
    virtual GameObject& ArenaObject() = 0;
};
