#pragma once
// The predator: wanders like the deer while the player is far, chases within 35 m, and within
// 10 m stands, turns to the player and bites every 2.11 s for 10 hit points. Once hit it chases
// from any distance; it dies at the fourth hit stage, paying 20 coins. Its bite clock
// (fireCounter, s since the last bite) grows every frame in every state.
#include "wildlife/Animal.h"

namespace hunt {

class DinoAi : public Animal {
public:
    static void reflect(Reflect<DinoAi>& r);
    DinoAi();

private:
    void update() override;

    void chase();
    void attack();
};

}  // namespace hunt
