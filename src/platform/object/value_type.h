#pragma once
// Run-time description of the C++ type of a reflected field, so one table can
// load a field from content, dump it, copy it into a clone and remap its refs.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/ref.h"
#include "platform/object/type_slot.h"

namespace hunt {

class Object;
class GameObject;
class Transform;
class Component;
struct TypeInfo;

enum class ValueKind { Bool, Int, Float, String, Vec2, Vec3, Color, Rotation, Enum, Ref, Asset, LayerMask, Array, Binding };

/// What a Ref field may point at.
enum class RefTarget { Object, Transform, Component };

/// Kinds of shared content assets a field can name by path.
enum class AssetType { Material, AudioClip, Sprite, AnimationClip, Model };

/// A bit set of the 32 layers.
struct LayerMask {
    int value = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1); }
    bool operator==(const LayerMask&) const = default;
};

/// Argument of an operation call: none, bool, int, float, string, object or component.
using OpArg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>, Ref<Component>>;

/// A button's call: operation `op` of component `component` on `target`, with `arg`.
struct OpBinding {
    Ref<GameObject> target;
    std::string component;
    std::string op;
    OpArg arg;
};

struct EnumInfo {
    std::string typeName;
    std::vector<std::string> names;  // index = enumerator value
};

struct ValueType {
    ValueKind kind = ValueKind::Int;
    std::string_view cppName;  // for messages: "float", "Ref<Text>", ...
    void (*copy)(void* dst, const void* src) = nullptr;
    // Ref
    RefTarget refTarget = RefTarget::Object;
    const TypeInfo* (*refComponentType)() = nullptr;  // Component refs: the required type
    bool (*accepts)(const Object*) = nullptr;          // true when the object fits the Ref's T
    // Asset
    AssetType assetType = AssetType::Material;
    // Enum
    const EnumInfo* (*enumInfo)() = nullptr;
    // Array
    const ValueType* (*element)() = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
};

template <class V, class Enable = void>
struct ValueTypeOf;  // specialised below and for assets and enums

template <class V>
const ValueType& valueTypeOf() { return ValueTypeOf<V>::get(); }

namespace detail {
template <class V> void copyValue(void* d, const void* s) { *static_cast<V*>(d) = *static_cast<const V*>(s); }
template <class V> ValueType simple(ValueKind k, std::string_view name) {
    ValueType t;
    t.kind = k;
    t.cppName = name;
    t.copy = &copyValue<V>;
    return t;
}
}  // namespace detail

#define HUNT_SIMPLE_VALUE(Type, Kind)                                        \
    template <> struct ValueTypeOf<Type> {                                   \
        static const ValueType& get() {                                      \
            static const ValueType t = detail::simple<Type>(Kind, #Type);    \
            return t;                                                        \
        }                                                                    \
    };
HUNT_SIMPLE_VALUE(bool, ValueKind::Bool)
HUNT_SIMPLE_VALUE(int, ValueKind::Int)
HUNT_SIMPLE_VALUE(float, ValueKind::Float)
HUNT_SIMPLE_VALUE(std::string, ValueKind::String)
HUNT_SIMPLE_VALUE(Vec2, ValueKind::Vec2)
HUNT_SIMPLE_VALUE(Vec3, ValueKind::Vec3)
HUNT_SIMPLE_VALUE(Color, ValueKind::Color)
HUNT_SIMPLE_VALUE(Quat, ValueKind::Rotation)
HUNT_SIMPLE_VALUE(LayerMask, ValueKind::LayerMask)
HUNT_SIMPLE_VALUE(OpBinding, ValueKind::Binding)
#undef HUNT_SIMPLE_VALUE


template <class T>
struct ValueTypeOf<Ref<T>> {
    static const ValueType& get() {
        static const ValueType t = [] {
            ValueType v = detail::simple<Ref<T>>(ValueKind::Ref, "Ref");
            if constexpr (std::is_same_v<T, GameObject>) {
                v.refTarget = RefTarget::Object;
            } else if constexpr (std::is_same_v<T, Transform>) {
                v.refTarget = RefTarget::Transform;
            } else {
                v.refTarget = RefTarget::Component;
                v.refComponentType = &typeInfoOf<T>;
            }
            v.accepts = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
            return v;
        }();
        return t;
    }
};

template <class E>
struct ValueTypeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(sizeof(E) == sizeof(int), "reflected enums are int-sized");
    static const ValueType& get() {
        static const ValueType t = [] {
            ValueType v = detail::simple<E>(ValueKind::Enum, "enum");
            v.enumInfo = [] { return &enumInfoOf(E{}); };  // found by ADL beside the enum
            return v;
        }();
        return t;
    }
};

template <class V>
struct ValueTypeOf<std::vector<V>> {
    static const ValueType& get() {
        static const ValueType t = [] {
            ValueType v = detail::simple<std::vector<V>>(ValueKind::Array, "array");
            v.element = [] { return &valueTypeOf<V>(); };
            v.size = [](const void* p) { return static_cast<const std::vector<V>*>(p)->size(); };
            v.resize = [](void* p, size_t n) { static_cast<std::vector<V>*>(p)->resize(n); };
            v.at = [](void* p, size_t i) -> void* { return &(*static_cast<std::vector<V>*>(p))[i]; };
            return v;
        }();
        return t;
    }
};

}  // namespace hunt
