#pragma once
// The shooter package's list of NPCs, on the scene object named "NPC Manager". It finds the
// nearest enemy for an NPC that saw nothing, sends the NPCs that follow the player to a place,
// and tells each NPC that leads the player whether he is following it.
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class EngineCore;
class FPSPlayer;
class GameObject;
class NpcCharacter;

class NPCRegistry : public Behaviour {
public:
    static void reflect(Reflect<NPCRegistry>& r);

    static constexpr const char* kObjectName = "NPC Manager";

    std::vector<Ref<NpcCharacter>> Npcs;  ///< every NPC that started in the scene and has not died
    float leadRange = 8;  ///< m: a leading NPC counts as followed while the player is this near

    /// The registry on the scene's "NPC Manager", or nullptr.
    static NPCRegistry* find(EngineCore& core);

    void add(NpcCharacter& npc);
    void remove(const NpcCharacter& npc);

    /// Gives `ai` the nearest enemy within `range` m of `position`: an NPC of a hostile side, or,
    /// for sides 2 and 3, the player when nearer (and within the range, shortened for a crouching
    /// or prone player who has not been heard). A hunting NPC takes no NPC; with neither, the
    /// target stays as it was. `self` is the NPC's own object (never its own target).
    void FindClosestTarget(GameObject* self, NpcCharacter* ai, Vec3 position, float range, int faction);

    /// Sends every allied NPC that follows the player to `position`, running; one of them says so.
    void MoveFollowers(Vec3 position);

private:
    void update() override;

    /// An NPC where the grid last saw it, in the order of its cell key.
    struct Placed {
        int64_t key;
        Ref<NpcCharacter> npc;
        Vec3 position;
    };
    static constexpr float kCellSize = 16;  // m; a search visits the cells its range overlaps

    void prune();
    /// The player's present body, as FPSPlayer::bodyIn tells it, without a search of the scene
    /// while the player found last is still there and active.
    GameObject* playerBody();
    /// Sorts the live NPCs into grid cells once a frame, so a search costs its neighbourhood.
    void placeAll();
    /// Row-major and ordered: cells of one row with growing x have growing keys.
    static int64_t cellKey(int cx, int cz) {
        return static_cast<int64_t>(cz) * (int64_t{1} << 32) + (static_cast<int64_t>(cx) + (int64_t{1} << 31));
    }

    std::vector<Placed> m_placed;  // reused every frame
    Ref<FPSPlayer> m_player;       // the player found last; searched for again once gone or inactive
    int64_t m_placedFrame = -1;    // frame the grid was built in; -1: rebuild on the next search
};

}  // namespace hunt
