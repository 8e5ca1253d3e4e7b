#pragma once
// Reflection: each component type declares its fields, operations and tasks
// once; the same table drives content loading, dumping, cloning and calls by
// name from buttons, messages, timers and the scenario runner.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/object/asset.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/value_type.h"
#include "platform/runtime/task.h"

namespace hunt {

enum class ArgKind { None, Bool, Int, Float, String, Object, Component };
const char* argKindName(ArgKind k);

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    std::function<void*(Component*)> address;
    std::function<void(Component*)> changed;  ///< run after a load or a scripted set, may be empty
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// For a component argument: the type the operation takes (its subtypes fit too).
    const TypeInfo* (*argType)() = nullptr;
    std::function<void(Component*, const OpArg&)> call;
};

struct TaskInfo {
    std::string name;
    std::function<Task(Component*)> make;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<TaskInfo> tasks;
    uint32_t hooks = 0;
    bool isBehaviour = false;
    /// Consistency check of a loaded component (after its refs resolve): "" when fine, else what is wrong.
    std::function<std::string(Component*)> validate;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    const TaskInfo* task(std::string_view n) const;
    /// True for this type and every type derived from it.
    bool isA(const TypeInfo* other) const;
};


/// The builder a type's static `reflect` fills in.
template <class T>
class Reflect {
public:
    explicit Reflect(TypeInfo& info) : m_info(info) {}

    /// A field loaded from content, dumped, copied into clones. `changed` runs after scripted writes.
    template <class M>
    Reflect& field(std::string name, M T::*member, std::function<void(T&)> changed = {}) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = &valueTypeOf<M>();
        f.address = [member](Component* c) -> void* { return &(static_cast<T*>(c)->*member); };
        if (changed) f.changed = [changed](Component* c) { changed(*static_cast<T*>(c)); };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    Reflect& op(std::string name, void (T::*fn)()) {
        m_info.ops.push_back({std::move(name), ArgKind::None, nullptr, [fn](Component* c, const OpArg&) { (static_cast<T*>(c)->*fn)(); }});
        return *this;
    }
    template <class A>
    Reflect& op(std::string name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        OpInfo o;
        o.name = std::move(name);
        o.arg = argKindOf<Arg>();
        if constexpr (std::is_pointer_v<Arg> && !std::is_same_v<Arg, GameObject*>)
            o.argType = &typeInfoOf<std::remove_cv_t<std::remove_pointer_t<Arg>>>;
        o.call = [fn](Component* c, const OpArg& a) { (static_cast<T*>(c)->*fn)(argAs<Arg>(a)); };
        m_info.ops.push_back(std::move(o));
        return *this;
    }

    /// A check the loader (and `hunt check`) runs on each loaded component: returns "" or the fault.
    Reflect& validate(std::string (T::*fn)() const) {
        m_info.validate = [fn](Component* c) { return (static_cast<const T*>(c)->*fn)(); };
        return *this;
    }

    Reflect& task(std::string name, Task (T::*fn)()) {
        m_info.tasks.push_back({std::move(name), [fn](Component* c) { return (static_cast<T*>(c)->*fn)(); }});
        return *this;
    }

private:
    template <class A> static constexpr ArgKind argKindOf() {
        if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
        else if constexpr (std::is_same_v<A, GameObject*>) return ArgKind::Object;
        else return ArgKind::Component;
    }
    template <class A> static A argAs(const OpArg& a) {
        if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                      std::is_same_v<A, std::string>) {
            const A* v = std::get_if<A>(&a);
            return v ? *v : A{};
        } else if constexpr (std::is_same_v<A, GameObject*>) {
            const Ref<GameObject>* v = std::get_if<Ref<GameObject>>(&a);
            return v ? v->get() : nullptr;
        } else {
            static_assert(std::is_pointer_v<A>, "operation arguments: bool, int, float, string, object or component pointer");
            const Ref<Component>* v = std::get_if<Ref<Component>>(&a);
            return v ? dynamic_cast<A>(v->get()) : nullptr;
        }
    }

    TypeInfo& m_info;
};

/// Registry of every component type by name.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    /// Registers T under `name` (once; later calls return the same info). T must have `static void reflect(Reflect<T>&)`.
    template <class T, class Base = void>
    const TypeInfo& add(std::string name) {
        if (const TypeInfo* existing = typeInfoOf<T>()) return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->create = [] { return std::unique_ptr<Component>(new T()); };
        info->isBehaviour = std::is_base_of_v<Behaviour, T>;
        info->hooks = HookProbe::mask<T>();
        if constexpr (!std::is_void_v<Base>) {
            const TypeInfo* b = typeInfoOf<Base>();
            // Without its base the type would lack the base's fields and would not count as one.
            HUNT_EXPECT(b, "registerType<{}>: its base {} is not registered yet (register bases first)",
                        typeNameOf(typeid(T).name()), typeNameOf(typeid(Base).name()));
            info->base = b;
            if (b) {
                info->fields = b->fields;
                info->ops = b->ops;
                info->tasks = b->tasks;
            }
        }
        Reflect<T> r(*info);
        T::reflect(r);
        typeInfoSlot<T>() = info.get();
        return put(std::move(info));
    }

    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

private:
    const TypeInfo& put(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> m_types;
};

/// Shorthand for TypeRegistry::instance().add<T>(name).
template <class T, class Base = void>
const TypeInfo& registerType(std::string name) { return TypeRegistry::instance().add<T, Base>(std::move(name)); }

}  // namespace hunt
