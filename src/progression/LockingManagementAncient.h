#pragma once
// Ancient-mode ("ancient") level select: shows each level locked or unlocked from the store, records the level
// chosen in LevelNumberAncient, writes the hunt mode and, 0.3 s later, asks for an interstitial.
// A level button is wired to LoadLevel1(lvl) and then LoadScene(hunting scene), which moves on
// to the weapon screen.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class LockingManagementAncient : public Behaviour {
public:
    static void reflect(Reflect<LockingManagementAncient>& r);

    /// Process-wide, not persisted: the level chosen on this screen since the app started (1-based).
    static inline int LevelNumberAncient = 1;

    // ---- settings ----
    std::vector<Ref<GameObject>> LevelsNo;     // unlocked button of level k + 2
    std::vector<Ref<GameObject>> LevelLocked;  // locked look of the same level; at least as long
    Ref<GameObject> LoadingSplash;             // optional loading overlay

    // ---- operations ----
    void LoadLevel1(int lvl);
    void LoadScene(std::string scene);
    Task ShowAds();

    std::string validate() const;

private:
    void start() override;
    void update() override;
};

}  // namespace hunt
