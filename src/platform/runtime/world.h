#pragma once
// The world owns every live object and runs the lifecycle: awake, enable and
// disable, start, the per-frame hook lists, destruction at the end of the frame,
// the per-tag index and the finds.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/game_object.h"
#include "platform/object/programmer_error.h"
#include "platform/runtime/hook_list.h"

namespace hunt {

class EngineCore;
class Scheduler;
struct TypeInfo;
struct Collision;
class Collider;

/// Which contact hook a delivery calls.
enum class ContactPhase { Enter, Stay, Exit };

class World {
public:
    World(EngineCore& core, Scheduler& scheduler);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    EngineCore& core() const { return m_core; }

    // ---- creation ----
    /// A new live, active object (at the scene root unless `parent`); add components after.
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    /// An object under construction (content loading, cloning): no hooks until goLive.
    GameObject* createStaged(std::string name, Transform* parent);
    /// An object of a template: never live.
    GameObject* createPrototype(std::string name, Transform* parent);
    /// Runs awake/onEnable over the staged trees in pre-order; every awake of them before any start.
    void goLive(const std::vector<GameObject*>& roots);
    /// Deletes staged trees without hooks (a load that failed).
    void discardStaged(const std::vector<GameObject*>& roots);
    /// Deletes a prototype tree, which never went live (a template load that failed).
    void discardPrototype(GameObject& root);
    /// Deep copy of an object or template as a staged tree (or as prototypes, for nested templates);
    /// refs inside the original point at the copies.
    GameObject* cloneStaged(const GameObject& original, Transform* parent, bool prototype = false);
    /// Deep copy of an object or template; hooks run at once, start before its first update.
    GameObject* instantiate(const GameObject& original, std::optional<Vec3> position = {},
                            std::optional<Quat> rotation = {}, Transform* parent = nullptr);

    // ---- destruction ----
    /// Destroys at the end of the frame once `delay` s of game time have passed.
    void destroy(GameObject* object, float delay = 0);
    void dontDestroyOnLoad(GameObject* object);
    /// Destroys every object that is not kept across loads, with hooks (a scene change).
    void unloadScene();
    /// Destroys everything (shutdown).
    void clear();

    // ---- finds (active objects only; destroyed ones are skipped) ----
    /// By name, or by "A/B" path from a root object.
    GameObject* find(std::string_view nameOrPath) const;
    /// Object by path from the root, inactive ones included (content refs, scenario steps).
    GameObject* findPath(std::string_view path, bool includeInactive = true) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// Active objects with `tag`: O(1).
    int countWithTag(std::string_view tag) const;
    /// Moves on whenever an object or a component is made: a service that keeps what it learnt from
    /// the objects' components looks again only when this changed.
    uint64_t creations() const { return m_nextOrder; }
    /// Components of `type` on active objects, enabled or not, in creation order.
    std::vector<Component*> findAll(const TypeInfo& type) const;
    template <class T> std::vector<T*> findAll() const {
        std::vector<T*> out;
        findAllInto(out);
        return out;
    }
    /// As findAll, into `out` (emptied first) keeping its storage: for lists rebuilt every frame.
    template <class T> void findAllInto(std::vector<T*>& out) const {
        out.clear();
        const TypeInfo* type = typeInfoOf<T>();
        if (!HUNT_EXPECT(type, "findAll<{}>: the type is not registered (registerType in its folder's register.cpp)",
                         typeNameOf(typeid(T).name())))
            return;
        forEachOfType(*type, [](void* list, Component* c) { static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(c)); }, &out);
        std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->creationOrder() < b->creationOrder(); });
    }
    template <class T> T* findFirst() const {
        for (const auto& o : m_objects)
            if (o->m_activeInHierarchy && !o->m_destroyed)
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    /// Root objects of the scene, in creation order (kept objects included).
    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    size_t objectCount() const { return m_objects.size(); }
    /// Objects of the loaded templates, which never go live.
    size_t prototypeCount() const { return m_prototypes.size(); }

    // ---- frame phases ----
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void runOnGUI();
    void runApplicationPause(bool paused);
    /// onPreRender / onPostRender of the live behaviours on a camera's object.
    void runPreRender(GameObject& camera);
    void runPostRender(GameObject& camera);
    /// onDrawGizmos of every live behaviour that draws gizmos.
    void runDrawGizmos();
    enum class DragPhase { Begin, Drag, End };
    /// Delivers a pointer drag to the live behaviours of `object` that take drag hooks.
    void sendDrag(GameObject& object, DragPhase phase, const PointerEvent& e);
    /// Calls onCollisionEnter/Stay/Exit on the live behaviours of `object` (the physics service, after its step).
    void sendCollision(GameObject& object, ContactPhase phase, const Collision& collision);
    /// Calls onTriggerEnter/Stay/Exit with the other collider on the live behaviours of `object`.
    void sendTrigger(GameObject& object, ContactPhase phase, Collider* other);
    /// Carries out the destructions that are due at game time `now`.
    void runDestroys(double now);

    // ---- called by objects and components ----
    void activeChanged(GameObject& object);
    void enabledChanged(Component& c);
    void tagChanged(GameObject& object, const std::string& oldTag);
    Component* addComponent(GameObject& object, const TypeInfo& type);

private:
    /// Calls `add(list, c)` for each component of `type` on an active object, in no set order.
    void forEachOfType(const TypeInfo& type, void (*add)(void* list, Component* c), void* list) const;
    struct TagEntry {
        std::vector<GameObject*> objects;
        int active = 0;
    };
    struct PendingDestroy {
        Ref<GameObject> object;
        double due = 0;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    GameObject* make(std::string name, Transform* parent, bool prototype);
    void attach(Component& c);
    void refreshHierarchy(GameObject& object, bool announce);
    void notify(Component& c);
    /// Sets m_runnable and the component's walked slots with it.
    void setRunnable(Component& c, bool runnable);
    void setCounted(GameObject& object, bool counted);
    void markDestroyed(GameObject& object);
    void teardown(GameObject& object, bool hooks);
    /// Frees torn-down objects once the hook lists have dropped them.
    void compact();
    /// Ends a hook-list walk; the last one joins the components created meanwhile to the lists.
    void endWalk();
    GameObject* cloneTree(const GameObject& src, Transform* parent, bool prototype,
                          std::unordered_map<const Object*, Object*>& map);

    EngineCore& m_core;
    Scheduler& m_scheduler;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<std::unique_ptr<GameObject>> m_prototypes;
    std::unordered_map<std::string, TagEntry, StringHash, std::equal_to<>> m_tags;
    std::vector<Component*> m_startQueue;
    // The per-frame hook lists, in the order of Component::m_hookSlots.
    enum HookListIndex { kFixedUpdateList, kUpdateList, kLateUpdateList, kOnGUIList, kHookListCount };
    HookList m_hookLists[kHookListCount];
    std::vector<Component*> m_pause;
    std::vector<PendingDestroy> m_pendingDestroys;
    std::vector<Component*> m_attachQueue;  // created during a walk, listed when it ends
    int m_walking = 0;                      // hook-list walks in progress
    uint64_t m_nextOrder = 1;
    bool m_anyDestroyed = false;
};

}  // namespace hunt
