/*
 * Gathers the child pickups once, then runs an endless task that shows, spins or hides them by
 * their distance to the player. start() must fill the lists before the task begins, because the
 * task walks collectableObjects and collectableRenderers with one shared index. Hiding only
 * disables the renderer; the object stays active, so it is still measured and can show again.
 */
#include "highway/CollectableObjets.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {
constexpr float kStep = 0.04f;      // s of game time between two animation passes
constexpr float kShowWithin = 50;   // m: nearer pickups spin and show, the others hide
}  // namespace

void CollectableObjets::reflect(Reflect<CollectableObjets>& r) {
    r.field("player", &CollectableObjets::player).field("distance", &CollectableObjets::distance);
    r.field("batteryName", &CollectableObjets::batteryName);
    r.field("twentyFiveDollarsName", &CollectableObjets::twentyFiveDollarsName);
    r.field("fiftyDollarsName", &CollectableObjets::fiftyDollarsName);
    r.field("hundredDollarsName", &CollectableObjets::hundredDollarsName);
    r.field("fiveHundredDollarsName", &CollectableObjets::fiveHundredDollarsName);
    r.field("collectableObjects", &CollectableObjets::collectableObjects);
    r.field("collectableRenderers", &CollectableObjets::collectableRenderers);
    r.field("batteries", &CollectableObjets::batteries).field("fiftyDollars", &CollectableObjets::fiftyDollars);
    r.field("twentyFiveDollars", &CollectableObjets::twentyFiveDollars);
    r.field("hundredDollars", &CollectableObjets::hundredDollars);
    r.field("fiveHundredDollars", &CollectableObjets::fiveHundredDollars);
    r.field("objectRotateSpeed", &CollectableObjets::objectRotateSpeed);
    r.op("InitializeObjects", &CollectableObjets::InitializeObjects);
    r.task("AnimateObjects", &CollectableObjets::AnimateObjects);
}

void CollectableObjets::start() {
    InitializeObjects();
    startTask(AnimateObjects());
}

// Appends to the lists without clearing them, so a second run would enter every child again.
void CollectableObjets::InitializeObjects() {
    for (Transform* child : transform().children()) collectableObjects.emplace_back(child);
    // The table holds references, so pushing to `list` fills the member vectors themselves and the
    // names are read as set on this object.
    const struct {
        const std::string& name;
        const char* tag;
        std::vector<Ref<Transform>>& list;
    } kinds[] = {
        {batteryName, "Battery", batteries},
        {twentyFiveDollarsName, "TwentyFiveCoins", twentyFiveDollars},
        {fiftyDollarsName, "FiftyCoins", fiftyDollars},
        {hundredDollarsName, "HundredCoins", hundredDollars},
        {fiveHundredDollarsName, "FiveHundredCoins", fiveHundredDollars},
    };
    // Names must match exactly. A child that matches no kind gets no tag but still spins and hides
    // with the rest; if two kinds share a name, the child enters both lists and keeps the later
    // kind's tag.
    for (const auto& kind : kinds)
        for (const Ref<Transform>& ref : collectableObjects)
            if (Transform* t = ref.get(); t && t->gameObject().name == kind.name) {
                kind.list.push_back(ref);
                t->gameObject().setTag(kind.tag);
            }
    // A child without a mesh renderer still gets an empty entry; leaving it out would shift every
    // later renderer onto the wrong pickup.
    for (const Ref<Transform>& ref : collectableObjects)
        collectableRenderers.emplace_back(ref ? ref->gameObject().getComponent<MeshRenderer>() : nullptr);
}

Task CollectableObjets::AnimateObjects() {
    for (;;) {
        // The wait stands at the top so that the `continue` below also passes through it;
        // otherwise a scene without a player would loop here without ever giving control back.
        co_await wait(kStep);
        // Searched again on each pass while the reference is empty, so a player that spawns late
        // or is replaced after being destroyed is picked up.
        if (!player)
            if (GameObject* p = engine().findWithTag("Player")) player = &p->transform();
        const Transform* p = player.get();
        if (!p) continue;  // nothing to measure from yet
        const Vec3 at = p->position();
        for (size_t i = 0; i < collectableObjects.size(); ++i) {
            Transform* t = collectableObjects[i].get();
            // Collected pickups are inactive and are skipped, so their renderer keeps its last
            // state.
            if (!t || !t->gameObject().activeInHierarchy()) continue;
            const float d = glm::distance(t->position(), at);
            // Overwritten by each active pickup in turn: after a pass it holds the last one's
            // distance, not the nearest.
            distance = d;
            MeshRenderer* r = collectableRenderers[i].get();
            // The limit itself counts as far: 49.9 m shows and spins, 50 m hides. A pickup without
            // a renderer still spins.
            if (d < kShowWithin) {
                if (r && !r->enabled()) r->setEnabled(true);
                t->rotate(Vec3{0, objectRotateSpeed * engine().time().deltaTime, 0});
            } else if (r && r->enabled()) {
                // Changed only when the state differs, so a pickup that stays far costs no
                // repeated switching.
                r->setEnabled(false);
            }
        }
    }
}

}  // namespace hunt
