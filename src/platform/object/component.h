#pragma once
// Components live on game objects. The engine hooks are lower-camel virtuals so
// they never collide with the game's operation names; the frame loop calls a
// hook only on types that override it (see HookProbe).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/object/object.h"
#include "platform/object/ref.h"
#include "platform/object/type_slot.h"
#include "platform/runtime/task.h"

namespace hunt {

class GameObject;
class Transform;
class Engine;
class EngineCore;
struct TypeInfo;
struct Collision;
class Collider;
struct PointerEvent;
class World;

class Component : public Object {
public:
    GameObject& gameObject() const { return *m_gameObject; }
    /// Null once the component has been torn down.
    GameObject* gameObjectPtr() const { return m_gameObject; }
    Transform& transform() const;
    /// The engine core this component lives in (prototypes of templates belong to one too):
    /// the world, clocks, log and the registered services. Engine-layer code reaches it here.
    EngineCore& core() const;
    /// The assembled engine (physics, navigation, audio… by name), for game code. Defined with
    /// the engine, so a subsystem that uses it needs the whole engine: subsystems use core().
    Engine& engine() const;
    const TypeInfo& type() const { return *m_type; }
    const std::string& typeName() const;

    template <class T> T* getComponent() const;

    /// Behaviours have an enabled flag; plain components are always enabled.
    virtual bool isEnabled() const { return true; }
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Creation sequence number: every phase of the frame runs in this order.
    uint64_t creationOrder() const { return m_order; }

protected:
    Component() = default;

    // ---- lifecycle, in the order a component hears it ----
    // A scene load builds every object and resolves every ref first; then awake and onEnable run
    // per object in file pre-order (parents before children), and every awake/onEnable of the scene
    // runs before any start. instantiate and addComponent run awake/onEnable at once.

    /// Once, when the object is first active in the hierarchy (at creation, or later for an
    /// object created inactive). Refs of the scene are resolved; other objects may not be awake yet.
    virtual void awake() {}
    /// After awake, and every time the component becomes live again (its object or enabled flag).
    virtual void onEnable() {}
    /// Once, at the start of the first frame the component is live, before its first fixedUpdate
    /// and update; every awake of its scene has run. An enable late in life still gets it first.
    virtual void start() {}
    /// Each fixed step (0.02 s of game time; zero or more a frame), before the physics step.
    /// Here deltaTime reads fixedDeltaTime and time reads the fixed clock.
    virtual void fixedUpdate() {}
    /// Each frame, after the fixed steps; clips asked for here are sampled later in the same frame.
    virtual void update() {}
    /// Each frame, after update, the delayed tasks and the clip sampling: sees the frame's poses.
    virtual void lateUpdate() {}
    /// When the component stops being live (deactivated, disabled, or before onDestroy). Its tasks end.
    virtual void onDisable() {}
    /// Once, at the end of the frame its destruction is due (children before parents), after onDisable.
    virtual void onDestroy() {}
    /// After each physics step, on the collider's object and on its body's object.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    /// After each physics step, with the other collider.
    virtual void onTriggerEnter(Collider*) {}
    virtual void onTriggerStay(Collider*) {}
    virtual void onTriggerExit(Collider*) {}
    /// The application lost (true) or regained (false) focus; the store is saved on a loss.
    virtual void onApplicationPause(bool) {}
    /// Each frame after lateUpdate and the scene's drawing: immediate-mode GUI (also headless).
    virtual void onGUI() {}
    /// Around the drawing of each camera, on the camera's object (only in the window).
    virtual void onPreRender() {}
    virtual void onPostRender() {}
    /// When debug drawing is on, after the UI (only in the window).
    virtual void onDrawGizmos() {}
    /// Pointer drags from a scroll view on the component's object.
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}

private:
    friend class GameObject;
    friend class World;
    friend class Engine;
    friend class Behaviour;
    friend struct HookProbe;

    GameObject* m_gameObject = nullptr;
    const TypeInfo* m_type = nullptr;
    uint64_t m_order = 0;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_enabledNotified = false;  // onEnable ran and onDisable has not
    bool m_destroyed = false;        // no hooks from the moment of an immediate destroy
    bool m_runnable = false;         // started, enabled, active, not destroyed: gets per-frame hooks
    // Where the component sits in the world's fixedUpdate, update, lateUpdate and onGUI lists
    // (UINT32_MAX: not in that list), so a change of m_runnable reaches the walked slot at once.
    uint32_t m_hookSlots[4] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
};

/// A component with an `enabled` flag; every game class derives from it.
class Behaviour : public Component {
public:
    bool isEnabled() const override { return m_enabled; }
    bool enabled() const { return m_enabled; }
    /// Runs onEnable/onDisable as the change makes the behaviour live or not.
    void setEnabled(bool on);

    /// Starts a delayed task now: it runs up to its first wait. It ends with this behaviour's object.
    TaskHandle startTask(Task task);
    /// Starts a task declared in reflection; unknown names log an engine warning.
    TaskHandle startTask(std::string_view name);
    void stopTask(TaskHandle handle);
    void stopAllTasks();
    /// Calls a reflected operation after `delay` seconds of game time.
    void invoke(std::string_view op, float delay);
    /// Calls a reflected operation after `first` seconds, then every `every` seconds (game time).
    void invokeRepeating(std::string_view op, float first, float every);
    void cancelInvoke();
    void cancelInvoke(std::string_view op);
    bool isInvoking(std::string_view op) const;

protected:
    Behaviour() = default;

private:
    friend class World;
    friend struct BehaviourFields;
    bool m_enabled = true;
};

/// Engine hooks a type overrides; the frame loop calls only those.
enum HookBit : uint32_t {
    kHookAwake = 1u << 0, kHookOnEnable = 1u << 1, kHookStart = 1u << 2, kHookFixedUpdate = 1u << 3,
    kHookUpdate = 1u << 4, kHookLateUpdate = 1u << 5, kHookOnDisable = 1u << 6, kHookOnDestroy = 1u << 7,
    kHookCollision = 1u << 8, kHookTrigger = 1u << 9, kHookApplicationPause = 1u << 10, kHookOnGUI = 1u << 11,
    kHookRender = 1u << 12, kHookGizmos = 1u << 13, kHookDrag = 1u << 14,
};

/// Which hooks a type overrides, found at compile time: naming `&T::hook` gives the
/// base's member type exactly when T does not override it (an override that is
/// private makes the name inaccessible here, which also counts as overriding).
struct HookProbe {
    template <class T>
    static constexpr uint32_t mask() {
        uint32_t m = 0;
        using V = void (Component::*)();
        using C = void (Component::*)(const Collision&);
        using Tr = void (Component::*)(Collider*);
        using P = void (Component::*)(bool);
        using D = void (Component::*)(const PointerEvent&);
#define HUNT_PROBE(hook, bit, Sig) \
    if constexpr (!requires { requires std::is_same_v<decltype(&T::hook), Sig>; }) m |= bit;
        HUNT_PROBE(awake, kHookAwake, V)
        HUNT_PROBE(onEnable, kHookOnEnable, V)
        HUNT_PROBE(start, kHookStart, V)
        HUNT_PROBE(fixedUpdate, kHookFixedUpdate, V)
        HUNT_PROBE(update, kHookUpdate, V)
        HUNT_PROBE(lateUpdate, kHookLateUpdate, V)
        HUNT_PROBE(onDisable, kHookOnDisable, V)
        HUNT_PROBE(onDestroy, kHookOnDestroy, V)
        HUNT_PROBE(onCollisionEnter, kHookCollision, C)
        HUNT_PROBE(onCollisionStay, kHookCollision, C)
        HUNT_PROBE(onCollisionExit, kHookCollision, C)
        HUNT_PROBE(onTriggerEnter, kHookTrigger, Tr)
        HUNT_PROBE(onTriggerStay, kHookTrigger, Tr)
        HUNT_PROBE(onTriggerExit, kHookTrigger, Tr)
        HUNT_PROBE(onApplicationPause, kHookApplicationPause, P)
        HUNT_PROBE(onGUI, kHookOnGUI, V)
        HUNT_PROBE(onPreRender, kHookRender, V)
        HUNT_PROBE(onPostRender, kHookRender, V)
        HUNT_PROBE(onDrawGizmos, kHookGizmos, V)
        HUNT_PROBE(onBeginDrag, kHookDrag, D)
        HUNT_PROBE(onDrag, kHookDrag, D)
        HUNT_PROBE(onEndDrag, kHookDrag, D)
#undef HUNT_PROBE
        return m;
    }
};

}  // namespace hunt
