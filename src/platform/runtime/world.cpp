/*
 * Owns the game objects and the template prototypes, and drives components through awake, enable,
 * start, the per-frame hooks and teardown. Objects are built in a staged state; goLive then marks
 * the whole tree live, attaches its components to the hook lists and wakes them, while notify
 * decides on enable, disable and queueing for start. Destruction takes two steps: teardown runs
 * the last hooks and clears the back pointers, and compact later frees whatever has them cleared.
 * While m_walking is above zero, additions to the hook lists are queued and freeing is put off.
 */
#include "platform/runtime/world.h"

#include <algorithm>

#include "platform/object/reflect.h"
#include "platform/runtime/engine_core.h"
#include "platform/runtime/scheduler.h"

namespace hunt {

World::World(EngineCore& core, Scheduler& scheduler) : m_core(core), m_scheduler(scheduler) {}

World::~World() {
    // Objects go first, so their last hooks run while the prototypes still exist.
    clear();
    m_prototypes.clear();
}

// ---------------------------------------------------------------- creation

GameObject* World::make(std::string name, Transform* parent, bool prototype) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), prototype));
    GameObject* o = obj.get();
    // Objects and components draw from one counter, so m_order gives creation order across both;
    // the tag and type finds sort or choose by it.
    o->m_order = m_nextOrder++;
    auto t = std::unique_ptr<Component>(new Transform());
    t->m_gameObject = o;
    t->m_type = typeInfoOf<Transform>();
    t->m_order = m_nextOrder++;
    o->m_transform = static_cast<Transform*>(t.get());
    // The Transform is component 0 of every object built here, and cloneTree depends on that
    // position.
    o->m_components.push_back(std::move(t));
    // Links both directions by hand and runs no hooks. The new child goes last among its siblings
    // and takes its parent's scene handle.
    if (parent) {
        o->m_transform->m_parent = parent;
        parent->m_children.push_back(o->m_transform);
        o->m_scene = parent->gameObject().m_scene;
    }
    (prototype ? m_prototypes : m_objects).push_back(std::move(obj));
    return o;
}

// The object stays out of the hook lists and gets no hooks until goLive; discardStaged drops it
// instead.
GameObject* World::createStaged(std::string name, Transform* parent) { return make(std::move(name), parent, false); }

GameObject* World::createPrototype(std::string name, Transform* parent) { return make(std::move(name), parent, true); }

GameObject* World::createObject(std::string name, Transform* parent) {
    GameObject* o = make(std::move(name), parent, false);
    goLive({o});
    return o;
}

Component* World::addComponent(GameObject& object, const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    c->m_gameObject = &object;
    c->m_type = &type;
    c->m_order = m_nextOrder++;
    Component* raw = c.get();
    object.m_components.push_back(std::move(c));
    // On a staged object the component is just stored, and goLive attaches and wakes it later. On
    // a live but inactive object it is attached now, and awake waits until refreshHierarchy first
    // finds the object active.
    if (object.m_live) {
        attach(*raw);
        if (object.m_activeInHierarchy) {
            // Set before the call, so an awake that toggles its own object cannot be run a second
            // time from inside itself.
            raw->m_awoken = true;
            if (type.hooks & kHookAwake) raw->awake();
            notify(*raw);
        }
    }
    return raw;
}

void World::attach(Component& c) {
    if (m_walking > 0) {
        // A list being walked must not reallocate: join the lists when the walk ends.
        m_attachQueue.push_back(&c);
        return;
    }
    const uint32_t h = c.m_type->hooks;
    // The order has to match the list indices the run functions use, such as kUpdateList, or a
    // component would be called for the wrong phase.
    static constexpr uint32_t kListHooks[kHookListCount] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate, kHookOnGUI};
    for (int k = 0; k < kHookListCount; ++k)
        if (h & kListHooks[k]) m_hookLists[k].add(&c, c.m_hookSlots[k], c.m_runnable);
    if (h & kHookApplicationPause) m_pause.push_back(&c);
}

// A component still waiting in m_attachQueue has no slots yet. Storing the flag is enough for it,
// because attach passes m_runnable on when it joins the lists.
void World::setRunnable(Component& c, bool runnable) {
    c.m_runnable = runnable;
    for (int k = 0; k < kHookListCount; ++k)
        if (c.m_hookSlots[k] != HookList::kNoSlot) m_hookLists[k].setRunnable(c.m_hookSlots[k], &c, runnable);
}

void World::goLive(const std::vector<GameObject*>& roots) {
    // Mark every object of the trees live first, so hooks of the first object
    // can already find the others (all refs are resolved before any awake).
    std::vector<GameObject*> order;
    // Collects parents before their children. The next loop needs that order, since it derives a
    // child's active state from its parent's finished one.
    auto collect = [&](auto&& self, GameObject* o) -> void {
        order.push_back(o);
        for (Transform* c : o->m_transform->children()) self(self, &c->gameObject());
    };
    for (GameObject* r : roots) collect(collect, r);
    for (GameObject* o : order) {
        o->m_live = true;
        const Transform* p = o->m_transform->parent();
        // With an inactive parent, a child whose m_activeSelf is true still gets false. The parent
        // of a root passed in may be an object that went live earlier.
        o->m_activeInHierarchy = o->m_activeSelf && (!p || p->gameObject().m_activeInHierarchy);
        setCounted(*o, o->m_activeInHierarchy);
        for (auto& c : o->m_components) attach(*c);
    }
    for (GameObject* o : order) {
        // Tested at each object's turn, because an awake that ran earlier in this loop may have
        // deactivated or destroyed it.
        if (!o->m_activeInHierarchy || o->m_destroyed) continue;
        // Walked by index with the size read afresh, since an awake may add components and
        // reallocate the vector. The reference c stays good because the component itself does not
        // move.
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            // addComponent or a reactivation may have woken it already during this loop. The
            // second test stops further awakes once one of them has deactivated the object.
            if (!c.m_awoken && o->m_activeInHierarchy) {
                c.m_awoken = true;
                if (c.m_type->hooks & kHookAwake) c.awake();
            }
            notify(c);
        }
    }
}

// Passes false so that no onDisable or onDestroy runs. The memory is released at the next compact
// that is not held back by a walk.
void World::discardStaged(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) teardown(*r, false);
}

void World::discardPrototype(GameObject& root) {
    std::vector<const GameObject*> tree{&root};
    // The list grows while it is being walked, which gathers all descendants level by level. The
    // index is needed because push_back may reallocate.
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->m_transform->children()) tree.push_back(&c->gameObject());
    std::erase_if(m_prototypes, [&](const std::unique_ptr<GameObject>& p) {
        return std::find(tree.begin(), tree.end(), p.get()) != tree.end();
    });
}

// Copies one object and then its children, recording in map which copy stands for which source
// object and component. Copied refs still point at the originals when this returns; cloneStaged
// redirects them afterwards.
GameObject* World::cloneTree(const GameObject& src, Transform* parent, bool prototype,
                             std::unordered_map<const Object*, Object*>& map) {
    GameObject* o = make(src.name, parent, prototype);
    o->m_tag = src.m_tag;
    o->m_layer = src.m_layer;
    o->m_activeSelf = src.m_activeSelf;
    map[&src] = o;
    for (size_t i = 0; i < src.m_components.size(); ++i) {
        const Component& sc = *src.m_components[i];
        // make has already created the Transform, so component 0 is filled in instead of being
        // created again.
        Component* dc = i == 0 ? o->m_transform : nullptr;
        if (!dc) {
            std::unique_ptr<Component> c = sc.m_type->create();
            c->m_gameObject = o;
            c->m_type = sc.m_type;
            c->m_order = m_nextOrder++;
            dc = c.get();
            o->m_components.push_back(std::move(c));
        }
        if (sc.m_type->isBehaviour)
            static_cast<Behaviour*>(dc)->m_enabled = static_cast<const Behaviour&>(sc).m_enabled;
        // Copies just the fields the type lists. State such as m_awoken or m_started is not
        // carried over, so the copy goes through its own life cycle.
        for (const FieldInfo& f : sc.m_type->fields)
            f.type->copy(f.address(dc), f.address(const_cast<Component*>(&sc)));
        map[&sc] = dc;
    }
    for (Transform* c : src.m_transform->children()) cloneTree(c->gameObject(), o->m_transform, prototype, map);
    return o;
}

namespace {
// Redirects a ref when its target was cloned too. A target outside the copied tree is not in the
// map and stays as it is, so a copy can go on sharing outside objects with its original.
void remapRefs(void* value, const ValueType& t, const std::unordered_map<const Object*, Object*>& map) {
    if (t.kind == ValueKind::Ref || t.kind == ValueKind::Binding) {
        RefBase& r = t.kind == ValueKind::Ref ? *static_cast<RefBase*>(value) : static_cast<OpBinding*>(value)->target;
        auto it = map.find(r.object());
        if (it != map.end()) r.reset(it->second);
        // A binding's object or component argument inside the copy points at the copy too.
        if (t.kind == ValueKind::Binding) {
            OpArg& arg = static_cast<OpBinding*>(value)->arg;
            // The argument is a variant; if it holds neither kind of ref, a stays null and the
            // argument is left alone.
            RefBase* a = std::get_if<Ref<GameObject>>(&arg);
            if (!a) a = std::get_if<Ref<Component>>(&arg);
            if (a)
                if (auto at = map.find(a->object()); at != map.end()) a->reset(at->second);
        }
    } else if (t.kind == ValueKind::Array) {
        // Recurses per element, so arrays of refs, of bindings and of further arrays are covered.
        const ValueType& e = *t.element();
        const size_t n = t.size(value);
        for (size_t i = 0; i < n; ++i) remapRefs(t.at(value, i), e, map);
    }
}
}  // namespace

GameObject* World::cloneStaged(const GameObject& original, Transform* parent, bool prototype) {
    std::unordered_map<const Object*, Object*> map;
    GameObject* root = cloneTree(original, parent, prototype, map);
    if (!parent) root->m_scene = m_core.activeSceneHandle();
    // Needs the finished map: a component may refer to an object that was cloned after it, which a
    // single pass would miss.
    for (auto& [from, to] : map) {
        auto* c = dynamic_cast<Component*>(to);
        if (!c) continue;
        for (const FieldInfo& f : c->m_type->fields) remapRefs(f.address(c), *f.type, map);
    }
    return root;
}

GameObject* World::instantiate(const GameObject& original, std::optional<Vec3> position, std::optional<Quat> rotation,
                               Transform* parent) {
    GameObject* root = cloneStaged(original, parent);
    // The pose is set before goLive, so awake and onEnable already see it. Without a value the
    // pose copied from the original stays.
    if (position) root->m_transform->setPosition(*position);
    if (rotation) root->m_transform->setRotation(*rotation);
    goLive({root});
    return root;
}

// ---------------------------------------------------------------- activation

void World::activeChanged(GameObject& object) {
    // Staged objects need nothing here, as goLive works out their state from m_activeSelf.
    if (object.m_live) refreshHierarchy(object, true);
}

void World::refreshHierarchy(GameObject& o, bool announce) {
    const Transform* p = o.m_transform->parent();
    const bool now = o.m_activeSelf && !o.m_destroyed && (!p || p->gameObject().m_activeInHierarchy);
    // Children depend on this object's state, so if it has not changed there is nothing to pass
    // down.
    if (now == o.m_activeInHierarchy) return;
    o.m_activeInHierarchy = now;
    setCounted(o, now);
    // stopObject does not tell tasks from timers, so the timers of this object's behaviours end
    // here too.
    if (!now) m_scheduler.stopObject(o);  // tasks end when their object is deactivated
    if (announce) {
        for (size_t i = 0; i < o.m_components.size(); ++i) {
            Component& c = *o.m_components[i];
            // Wakes components that were inactive until now. The object's state is read again each
            // time, because an awake in this loop may have switched it off.
            if (now && !c.m_awoken && o.m_activeInHierarchy) {
                c.m_awoken = true;
                if (c.m_type->hooks & kHookAwake) c.awake();
            }
            notify(c);
        }
    }
    // Walks a copy, since the hooks of a child may add, remove or reparent children. Each child
    // reads its parent's current state, so a change made by a hook above is taken into account.
    std::vector<Transform*> children = o.m_transform->children();
    for (Transform* c : children) refreshHierarchy(c->gameObject(), announce);
}

void World::enabledChanged(Component& c) {
    if (c.m_gameObject->m_live) notify(c);
}

// Brings a component in line with its current state and may be called at any time.
// m_enabledNotified remembers what was last announced, so onEnable and onDisable alternate and a
// call without a change fires neither.
void World::notify(Component& c) {
    const GameObject& o = *c.m_gameObject;
    const bool want = o.m_live && o.m_activeInHierarchy && !c.m_destroyed && c.m_awoken && c.isEnabled();
    if (want && !c.m_enabledNotified) {
        // Set before the hook, so a nested notify from inside onEnable does not announce it twice.
        c.m_enabledNotified = true;
        if (c.m_type->hooks & kHookOnEnable) c.onEnable();
        // m_startQueued prevents a double entry when a component is disabled and enabled again
        // before its start. If onEnable disabled it, it is queued all the same and runStarts
        // passes over it.
        if (!c.m_started && !c.m_startQueued) {
            c.m_startQueued = true;
            m_startQueue.push_back(&c);
        }
    } else if (!want && c.m_enabledNotified) {
        c.m_enabledNotified = false;
        if (c.m_type->hooks & kHookOnDisable) c.onDisable();
    }
    // Uses the flags as they are now, not want, because the hooks above may have changed them.
    // Requiring m_started keeps update from running before start.
    setRunnable(c, c.m_started && c.m_enabledNotified && !c.m_destroyed);
}

// Adds an object to the index of its tag or takes it out. Repeated calls with the same value do
// nothing, so callers need not check first, and prototypes stay uncounted.
void World::setCounted(GameObject& o, bool counted) {
    if (o.m_counted == counted || o.m_prototype) return;
    o.m_counted = counted;
    auto it = m_tags.find(o.m_tag);
    if (it == m_tags.end()) it = m_tags.emplace(o.m_tag, TagEntry{}).first;
    TagEntry& e = it->second;
    e.active += counted ? 1 : -1;
    if (counted) {
        o.m_tagSlot = e.objects.size();
        e.objects.push_back(&o);
    } else {
        // Swap-and-pop: a scene change uncounts thousands of objects sharing one tag.
        GameObject* last = e.objects.back();
        // With A, B, C in slots 0, 1, 2, removing A moves C into slot 0 and sets its m_tagSlot to
        // 0. If the object is itself the last, it is written over itself and popped. The list
        // loses its creation order this way, so the finds restore it by m_order.
        e.objects[o.m_tagSlot] = last;
        last->m_tagSlot = o.m_tagSlot;
        e.objects.pop_back();
    }
}

void World::tagChanged(GameObject& o, const std::string& oldTag) {
    // An uncounted object is in no list and already carries its new tag, which setCounted will use
    // once it becomes active.
    if (!o.m_counted) return;
    const std::string newTag = o.m_tag;
    // setCounted looks the list up by m_tag, so the old tag is put back for the removal and the
    // new one restored for the insertion.
    o.m_tag = oldTag;
    setCounted(o, false);
    o.m_tag = newTag;
    setCounted(o, true);
}

// ---------------------------------------------------------------- destruction

void World::destroy(GameObject* object, float delay) {
    // An object already marked is ignored, so a second immediate destroy has no effect.
    if (!object || object->m_prototype || object->m_destroyed) return;
    const double due = m_core.time().time + std::max(0.0f, delay);
    // Without a delay the object drops out of finds and update hooks at once, while its last hooks
    // and its freeing wait for runDestroys. With a delay it carries on as normal until it is due.
    if (delay <= 0) markDestroyed(*object);
    for (PendingDestroy& p : m_pendingDestroys)
        if (p.object.get() == object) {
            // Asked at 10 s for a delay of 5 and at 11 s for a delay of 2, the object goes at
            // min(15, 13) = 13 s.
            p.due = std::min(p.due, due);  // a later request never postpones an earlier one
            return;
        }
    m_pendingDestroys.push_back({object, due});
}

// Marks the whole subtree but runs no hooks. m_enabledNotified stays set, which is how teardown
// later knows that an onDisable is still owed.
void World::markDestroyed(GameObject& o) {
    o.m_destroyed = true;
    setCounted(o, false);
    for (auto& c : o.m_components) {
        c->m_destroyed = true;
        setRunnable(*c, false);
    }
    for (Transform* c : o.m_transform->children()) markDestroyed(c->gameObject());
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root, because unloadScene looks at roots and tears down whole trees.
    // Passing a child therefore keeps its entire tree.
    GameObject& root = object->m_transform->root()->gameObject();
    root.m_persistent = true;
}

void World::runDestroys(double now) {
    if (!m_pendingDestroys.empty()) {
        // Gathered before any teardown, since onDestroy may call destroy and grow
        // m_pendingDestroys under the loop. Requests made that way wait for the next call.
        std::vector<GameObject*> due;
        for (PendingDestroy& p : m_pendingDestroys)
            if (p.object && p.object->m_world && p.due <= now) due.push_back(p.object.get());
        for (GameObject* o : due)
            if (o->m_world) teardown(*o, true);  // else an ancestor earlier in this loop took it along
    }
    // Runs even with no request pending, to free what an earlier teardown left behind.
    compact();
}

void World::compact() {
    // m_anyDestroyed stays set on this path, so a later call does the work.
    if (m_walking > 0) return;  // a hook list is being walked: free nothing under it
    if (m_anyDestroyed) {
        m_anyDestroyed = false;
        // teardown clears m_gameObject, and that is the mark looked for here. It is read from the
        // component itself, so the lists must drop their pointers before m_objects frees the
        // memory.
        auto dead = [](Component* c) { return c->m_gameObject == nullptr; };
        // The second lambda gives the list access to the slot number a component keeps for list k,
        // which setRunnable relies on to find its entry.
        for (int k = 0; k < kHookListCount; ++k)
            m_hookLists[k].compact(dead, [k](Component* c) -> uint32_t& { return c->m_hookSlots[k]; });
        for (auto* list : {&m_pause, &m_startQueue}) std::erase_if(*list, dead);
        std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& o) { return o->m_world == nullptr; });
    }
    // After the objects are freed their refs read empty: drop the requests they leave behind.
    std::erase_if(m_pendingDestroys, [](const PendingDestroy& p) { return !p.object; });
}

void World::teardown(GameObject& o, bool hooks) {
    // A copy, because each child's teardown erases it from this object's m_children. Children go
    // first, so their hooks run while the parent is still intact.
    std::vector<Transform*> children = o.m_transform->children();
    for (Transform* c : children) teardown(c->gameObject(), hooks);
    // Marked before any hook runs, so a notify triggered from one of these hooks cannot enable a
    // component again.
    for (auto& c : o.m_components) c->m_destroyed = true;
    if (hooks) {
        for (auto& c : o.m_components) {
            // onDisable goes to components whose onEnable was announced, and comes before
            // onDestroy. Clearing the flag first keeps a nested notify from sending it twice.
            if (c->m_enabledNotified) {
                c->m_enabledNotified = false;
                if (c->m_type->hooks & kHookOnDisable) c->onDisable();
            }
            // A component that was never woken gets no onDestroy.
            if (c->m_awoken && (c->m_type->hooks & kHookOnDestroy)) c->onDestroy();
        }
    }
    // Comes after the hooks, so tasks and timers they started on this object end as well.
    m_scheduler.stopObject(o);
    setCounted(o, false);
    if (Transform* p = o.m_transform->m_parent) {
        std::erase(p->m_children, o.m_transform);
        o.m_transform->m_parent = nullptr;
    }
    // The object and its components are freed by the compaction in runDestroys,
    // after the hook lists have dropped them.
    for (auto& c : o.m_components) {
        setRunnable(*c, false);
        c->m_gameObject = nullptr;
    }
    // Marks the object for compact and tells runDestroys that it has already been torn down.
    o.m_world = nullptr;
    m_anyDestroyed = true;
}

void World::unloadScene() {
    // Kept objects stay, unless destroyed already; a delayed destroy of a kept object stays pending.
    std::vector<GameObject*> roots;
    // Staged objects are not live and are left alone. The roots are gathered first because hooks
    // may create objects and reallocate m_objects during teardown.
    for (const auto& o : m_objects)
        if (o->m_world && o->m_live && !o->m_transform->m_parent && (!o->m_persistent || o->m_destroyed))
            roots.push_back(o.get());
    for (GameObject* r : roots) teardown(*r, true);
    compact();
}

void World::clear() {
    std::vector<GameObject*> roots;
    // Unlike unloadScene, this takes persistent and staged roots too.
    for (const auto& o : m_objects)
        if (o->m_world && !o->m_transform->m_parent) roots.push_back(o.get());
    for (GameObject* r : roots) teardown(*r, true);
    // Forces the freeing pass even when there was no root to tear down.
    m_anyDestroyed = true;
    compact();
}

// ---------------------------------------------------------------- finds

GameObject* World::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return findPath(nameOrPath, false);
    // Objects are appended as they are created and compaction keeps their order, so of several
    // active objects with one name the oldest is returned.
    for (const auto& o : m_objects)
        if (o->m_activeInHierarchy && !o->m_destroyed && o->name == nameOrPath) return o.get();
    return nullptr;
}

GameObject* World::findPath(std::string_view path, bool includeInactive) const {
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    // For Camp/Tent/Door, first is Camp and Tent/Door goes to the root's Transform::find. Without
    // a slash the whole path is the root's name.
    const std::string_view first = path.substr(0, slash);
    for (const auto& o : m_objects) {
        if (o->m_transform->parent() || o->m_destroyed || !o->m_world || o->name != first) continue;
        if (!includeInactive && !o->m_activeInHierarchy) continue;
        if (slash == std::string_view::npos) return o.get();
        Transform* t = o->m_transform->find(path.substr(slash + 1));
        // If the rest is not found here, the loop goes on, since another root may have the same
        // name.
        if (t && (includeInactive || t->gameObject().m_activeInHierarchy)) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    auto it = m_tags.find(tag);
    if (it == m_tags.end() || it->second.objects.empty()) return nullptr;
    GameObject* best = nullptr;
    // The tag list is unordered, so the oldest object is picked by its m_order, which saves
    // copying and sorting the list.
    for (GameObject* o : it->second.objects)
        if (!best || o->m_order < best->m_order) best = o;
    return best;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    auto it = m_tags.find(tag);
    if (it == m_tags.end()) return {};
    // Sorts a copy: reordering the list itself would make the stored m_tagSlot values wrong.
    std::vector<GameObject*> out = it->second.objects;
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->m_order < b->m_order; });
    return out;
}

int World::countWithTag(std::string_view tag) const {
    auto it = m_tags.find(tag);
    return it == m_tags.end() ? 0 : it->second.active;
}

std::vector<Component*> World::findAll(const TypeInfo& type) const {
    std::vector<Component*> out;
    forEachOfType(type, [](void* list, Component* c) { static_cast<std::vector<Component*>*>(list)->push_back(c); }, &out);
    // Walking object by object is not creation order: if B's component is added before one on the
    // older A, A's still comes out first until sorted.
    std::sort(out.begin(), out.end(), [](Component* a, Component* b) { return a->m_order < b->m_order; });
    return out;
}

// Matches derived types through isA and includes disabled components, as long as their object is
// active. add must not create objects or components, because the vectors are being iterated
// directly.
void World::forEachOfType(const TypeInfo& type, void (*add)(void* list, Component* c), void* list) const {
    for (const auto& o : m_objects) {
        if (!o->m_activeInHierarchy || o->m_destroyed || !o->m_world) continue;
        for (const auto& c : o->m_components)
            if (c->m_type->isA(&type)) add(list, c.get());
    }
}

// Includes inactive and staged roots.
std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : m_objects)
        if (o->m_world && !o->m_destroyed && !o->m_transform->parent()) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- phases

void World::runStarts() {
    // Starts queued by these starts (objects they create) run in this pass too:
    // they are new since the last frame and have not had an update yet.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i];
        if (!c->m_gameObject) continue;
        // Cleared before the tests below, so a component skipped because it is disabled can be
        // queued again by notify when it is next enabled.
        c->m_startQueued = false;
        if (c->m_started || !c->m_enabledNotified || c->m_destroyed) continue;
        // Set before start runs, so a component that disables and enables itself inside start is
        // not queued a second time.
        c->m_started = true;
        if (c->m_type->hooks & kHookStart) c->start();
        // From here on the frame hooks reach the component, unless its own start disabled or
        // destroyed it.
        setRunnable(*c, c->m_enabledNotified && !c->m_destroyed);
    }
    m_startQueue.clear();
}

void World::endWalk() {
    // Walks can nest, and just the outermost one attaches the queued components. At that point
    // m_walking is 0, so attach adds them to the lists instead of queueing them again.
    if (--m_walking > 0 || m_attachQueue.empty()) return;
    std::vector<Component*> queued;
    queued.swap(m_attachQueue);
    for (Component* c : queued)
        if (c->m_gameObject) attach(*c);
}

// The hot loop of the frame. While a list is walked nothing is added to it
// (attach queues) and nothing is removed (compaction waits), so a raw pointer
// range stays valid however the hooks create or destroy objects. A component
// disabled or destroyed by an earlier hook has its slot emptied at once, and one
// enabled has it filled, so the walk reads only the list.
#define HUNT_RUN_LIST(list, call)                                                    \
    ++m_walking;                                                                     \
    for (Component *const *it = (list).walkBegin(), *const *end = (list).walkEnd(); \
         it != end; ++it) {                                                          \
        if (Component* c = *it) c->call;                                             \
    }                                                                                \
    endWalk();

void World::runFixedUpdate() { HUNT_RUN_LIST(m_hookLists[kFixedUpdateList], fixedUpdate()) }
void World::runUpdate() { HUNT_RUN_LIST(m_hookLists[kUpdateList], update()) }
void World::runLateUpdate() { HUNT_RUN_LIST(m_hookLists[kLateUpdateList], lateUpdate()) }
void World::runOnGUI() { HUNT_RUN_LIST(m_hookLists[kOnGUIList], onGUI()) }
// The count is fixed at the start, so listeners added by a hook wait for the next pause. Reading
// by index copes with m_pause being reallocated meanwhile, as this loop does not raise m_walking.
void World::runApplicationPause(bool paused) {
    // Pause reaches every live behaviour that listens, started or not.
    for (size_t i = 0, n = m_pause.size(); i < n; ++i) {
        Component* c = m_pause[i];
        if (c->m_enabledNotified && !c->m_destroyed) c->onApplicationPause(paused);
    }
}
#undef HUNT_RUN_LIST

// Reaches the components on the camera's own object, and just those that have started and are
// enabled.
void World::runPreRender(GameObject& camera) {
    for (size_t i = 0; i < camera.m_components.size(); ++i) {
        Component& c = *camera.m_components[i];
        if ((c.m_type->hooks & kHookRender) && c.m_runnable) c.onPreRender();
    }
}

void World::runPostRender(GameObject& camera) {
    for (size_t i = 0; i < camera.m_components.size(); ++i) {
        Component& c = *camera.m_components[i];
        if ((c.m_type->hooks & kHookRender) && c.m_runnable) c.onPostRender();
    }
}

void World::runDrawGizmos() {
    // Read by index because a hook may create objects and make m_objects grow.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& o = *m_objects[i];
        if (!o.m_live || !o.m_activeInHierarchy) continue;
        for (const auto& c : o.m_components)
            if ((c->m_type->hooks & kHookGizmos) && c->m_runnable) c->onDrawGizmos();
    }
}

void World::sendDrag(GameObject& object, DragPhase phase, const PointerEvent& e) {
    // Receivers are chosen before the first call, so a component that an earlier handler disables
    // still gets this event.
    std::vector<Component*> targets;
    for (const auto& c : object.m_components)
        if ((c->m_type->hooks & kHookDrag) && c->m_enabledNotified && !c->m_destroyed) targets.push_back(c.get());
    for (Component* c : targets) {
        if (phase == DragPhase::Begin) c->onBeginDrag(e);
        else if (phase == DragPhase::Drag) c->onDrag(e);
        else c->onEndDrag(e);
    }
}

// Components added by a hook are appended and wait for the next delivery.
void World::sendCollision(GameObject& object, ContactPhase phase, const Collision& collision) {
    for (size_t i = 0, n = object.m_components.size(); i < n; ++i) {
        Component* c = object.m_components[i].get();
        // Tested at each component's turn, so one disabled by an earlier handler is skipped,
        // unlike in sendDrag. m_enabledNotified is used instead of m_runnable, so contacts reach
        // components that have not started yet.
        if (!(c->m_type->hooks & kHookCollision) || !c->m_enabledNotified || c->m_destroyed) continue;
        if (phase == ContactPhase::Enter) c->onCollisionEnter(collision);
        else if (phase == ContactPhase::Stay) c->onCollisionStay(collision);
        else c->onCollisionExit(collision);
    }
}

// Follows the same delivery rules as sendCollision, but passes on the other collider instead of a
// collision record.
void World::sendTrigger(GameObject& object, ContactPhase phase, Collider* other) {
    for (size_t i = 0, n = object.m_components.size(); i < n; ++i) {
        Component* c = object.m_components[i].get();
        if (!(c->m_type->hooks & kHookTrigger) || !c->m_enabledNotified || c->m_destroyed) continue;
        if (phase == ContactPhase::Enter) c->onTriggerEnter(other);
        else if (phase == ContactPhase::Stay) c->onTriggerStay(other);
        else c->onTriggerExit(other);
    }
}

}  // namespace hunt
