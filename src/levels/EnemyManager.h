#pragma once
// Switches on the creature group of the day-mode level number, before the first frame. Unlike
// GameMaster it uses the number itself as the index: level n switches on element n.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class EnemyManager : public Behaviour {
public:
    static void reflect(Reflect<EnemyManager>& r);

    std::vector<Ref<GameObject>> enemyLevels;  // one creature group per level
    int lvlNo = 0;

private:
    void start() override;
};

}  // namespace hunt
