/*
 * Looks things up by name in the reflection tables: fields, operations and tasks within one
 * TypeInfo, and whole types in the registry. The searches are linear and give nullptr when nothing
 * matches.
 */
#include "platform/object/reflect.h"

#include <algorithm>

namespace hunt {

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
        case ArgKind::Component: return "component";
    }
    return "?";
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    // Later entries win, so a derived type's operation hides its base's.
    for (auto it = ops.rbegin(); it != ops.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

const TaskInfo* TypeInfo::task(std::string_view n) const {
    // Searched from the back like op, because a type's own tasks are appended after those copied
    // from its base.
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo* other) const {
    // Starts at this type, so a type counts as its own kind; a null `other` matches nothing.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

const TypeInfo& TypeRegistry::put(std::unique_ptr<TypeInfo> info) {
    // Entries are held by pointer, so growing the vector leaves the references, base links and
    // type slots that point at them valid.
    m_types.push_back(std::move(info));
    return *m_types.back();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (const auto& t : m_types)
        if (t->name == name) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : m_types) out.push_back(t.get());
    return out;
}

}  // namespace hunt
