#pragma once
// One room of a level: its id and the units of it that count as hostile now (kept by the unit registry).
#include <utility>
#include <vector>

class Enemy;

struct Room {
    int roomId = 0;
    std::vector<Enemy*> listOfEnemyInRoom;

    Room(int id, std::vector<Enemy*> enemies) : roomId(id), listOfEnemyInRoom(std::move(enemies)) {}
};
