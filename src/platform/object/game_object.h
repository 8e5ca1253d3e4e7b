#pragma once
// A game object: name, tag, layer, active flag, a transform and components.
// Objects are created and destroyed only through the World (Engine), which
// owns them and runs their components' hooks.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/programmer_error.h"
#include "platform/object/transform.h"

namespace hunt {

class World;
struct TypeInfo;
template <class T> class ComponentsOf;

class GameObject : public Object {
public:
    std::string name;

    const std::string& tag() const { return m_tag; }
    /// Changes the tag; the per-tag index follows at once.
    void setTag(std::string_view tag);
    int layer() const { return m_layer; }
    /// 0-31; any other value is a programmer error and leaves the layer as it was.
    void setLayer(int layer) {
        if (HUNT_EXPECT(layer >= 0 && layer < 32, "{}: setLayer({}): layers are 0-31", name, layer)) m_layer = layer;
    }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Activates or deactivates; hooks (awake, onEnable, onDisable) run before it returns.
    void setActive(bool on);
    /// Destroyed now or pending destruction with no delay: finds skip it and it gets no hooks.
    bool isDestroyed() const { return m_destroyed; }
    /// A template's object: never live, never found, never gets hooks; it is only cloned.
    bool isPrototype() const { return m_prototype; }

    Transform& transform() { return *m_transform; }
    const Transform& transform() const { return *m_transform; }
    World& world() const { return *m_world; }
    /// The engine core: what subsystems reach (world, clocks, log, services).
    EngineCore& core() const;
    /// The assembled engine, for game code (defined with the engine, above the subsystems).
    Engine& engine() const;

    /// Components in the order they were added; the transform is the first.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    template <class T> T* getComponent() const {
        for (const auto& c : m_components)
            if (is<T>(*c)) return as<T>(*c);
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (is<T>(*c)) out.push_back(as<T>(*c));
        return out;
    }
    /// The components that are a T, in order, walked in place without building a list (for loops run
    /// every frame). The object's components must not change during the walk.
    template <class T> ComponentsOf<T> componentsOf() const;
    /// Whether `c` is a T. The answer is the same for every component of one class, so the cast is
    /// made once per class and kept: a cast that fails compares class names, too slow for the
    /// lookups animals make every frame.
    template <class T> static bool is(const Component& c) {
        static std::vector<std::pair<const std::type_info*, bool>> known;  // main thread only
        const std::type_info* t = &typeid(c);
        for (const auto& [k, v] : known)
            if (k == t) return v;
        const bool yes = dynamic_cast<const T*>(&c) != nullptr;
        known.emplace_back(t, yes);
        return yes;
    }
    template <class T> static T* as(Component& c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(&c);
        else return dynamic_cast<T*>(&c);
    }
    /// First component of `type` (or derived), or nullptr.
    Component* getComponent(const TypeInfo& type) const;
    Component* getComponent(std::string_view typeName) const;

    /// The object itself first, then its children depth first; inactive ones only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : m_transform->children())
            if (T* t = c->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = m_transform; t; t = t->parent())
            if (T* c = t->gameObject().template getComponent<T>()) return c;
        return nullptr;
    }

    /// Adds a component at run time; it starts like one loaded with the scene.
    /// Adds a component of a registered type (registerType) and starts it like a loaded one.
    template <class T> T* addComponent() {
        const TypeInfo* type = typeInfoOf<T>();
        if (!HUNT_EXPECT(type, "addComponent<{}>: the type is not registered (registerType in its folder's register.cpp)",
                         typeNameOf(typeid(T).name())))
            return nullptr;
        return static_cast<T*>(addComponent(*type));
    }
    Component* addComponent(const TypeInfo& type);

    /// Path from the scene root, "A/B/C".
    std::string path() const;

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, bool prototype);
    void parentChanged();
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : m_transform->children()) c->gameObject().template collectInChildren<T>(out, includeInactive);
    }

    World* m_world;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;  // the world sets it when the object goes live
    bool m_prototype = false;
    bool m_destroyed = false;
    bool m_persistent = false;  // kept across scene loads
    bool m_live = false;        // announced to the world: hooks run, finds see it
    bool m_counted = false;     // counted in its tag's active count
    size_t m_tagSlot = 0;       // index in its tag's object list while counted
    int m_scene = 0;
    uint64_t m_order = 0;
};

template <class T> T* Component::getComponent() const { return m_gameObject->getComponent<T>(); }

/// A walk over an object's components of one type; see GameObject::componentsOf.
template <class T> class ComponentsOf {
public:
    using List = std::vector<std::unique_ptr<Component>>;
    class iterator {
    public:
        iterator(List::const_iterator at, List::const_iterator end) : m_at(at), m_end(end) { skip(); }
        T* operator*() const { return GameObject::as<T>(**m_at); }
        iterator& operator++() {
            ++m_at;
            skip();
            return *this;
        }
        bool operator!=(const iterator& other) const { return m_at != other.m_at; }

    private:
        void skip() {
            while (m_at != m_end && !GameObject::is<T>(**m_at)) ++m_at;
        }
        List::const_iterator m_at, m_end;
    };
    explicit ComponentsOf(const List& list) : m_list(list) {}
    iterator begin() const { return {m_list.begin(), m_list.end()}; }
    iterator end() const { return {m_list.end(), m_list.end()}; }

private:
    const List& m_list;
};

template <class T> ComponentsOf<T> GameObject::componentsOf() const { return ComponentsOf<T>(m_components); }

}  // namespace hunt
