/*
 * Keeps an object's tag, active flag and components, and reports changes to its world. Each setter
 * stores the new value before the call, so the world finds the object already updated. Prototypes
 * store an active change without reporting it.
 */
#include "platform/object/game_object.h"

#include "platform/object/reflect.h"
#include "platform/runtime/world.h"

namespace hunt {

GameObject::GameObject(World& world, std::string n, bool prototype) : name(std::move(n)), m_world(&world), m_prototype(prototype) {}

GameObject::~GameObject() = default;

EngineCore& GameObject::core() const { return m_world->core(); }

void GameObject::setTag(std::string_view tag) {
    if (tag == m_tag) return;
    // The old tag is kept because tagChanged needs it beside the new one.
    const std::string old = std::move(m_tag);
    m_tag.assign(tag);
    if (m_world) m_world->tagChanged(*this, old);
}

void GameObject::setActive(bool on) {
    if (on == m_activeSelf) return;
    m_activeSelf = on;
    if (m_world && !m_prototype) m_world->activeChanged(*this);
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    // The first match in list order wins, and isA lets a base type find a derived component.
    for (const auto& c : m_components)
        if (c->type().isA(&type)) return c.get();
    return nullptr;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    const TypeInfo* t = TypeRegistry::instance().find(typeName);
    return t ? getComponent(*t) : nullptr;
}

Component* GameObject::addComponent(const TypeInfo& type) { return m_world->addComponent(*this, type); }

std::string GameObject::path() const {
    std::string p = name;
    // Walks upwards, prepending: "Hand" becomes "Arm/Hand", then "Body/Arm/Hand".
    for (const Transform* t = m_transform->parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

void GameObject::parentChanged() {
    if (m_world && m_live && !m_prototype) m_world->activeChanged(*this);
}

}  // namespace hunt
