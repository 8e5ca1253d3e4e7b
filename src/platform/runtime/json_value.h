#pragma once
// JSON <-> reflected values. Internal to the loader and the runner: it pulls in
// nlohmann/json, so game code never includes it.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/object/reflect.h"
#include "platform/object/value_type.h"

namespace hunt {

class Engine;

/// Thrown while reading a value: `pointer: what`. The caller adds the file.
struct ValueError {
    std::string pointer;
    std::string what;
};

/// How refs, templates, assets and layer names are found while reading.
class ValueContext {
public:
    virtual ~ValueContext() = default;
    /// A `{"ref": path, "component": name}` for `slot` (of type `t`); may be resolved later.
    virtual void ref(RefBase& slot, const ValueType& t, const std::string& path, const std::string& component,
                     const std::string& pointer) = 0;
    /// `{"template": path}`: the prototype object.
    virtual GameObject* templ(const std::string& path, const std::string& pointer) = 0;
    virtual Asset* asset(AssetType type, const std::string& path, const std::string& pointer) = 0;
    virtual int layer(const std::string& name) const = 0;
    /// True when ref() fills the slot before it returns (the runner); a loader resolves at the end.
    virtual bool resolvesAtOnce() const { return false; }
};

/// Reads `j` into the value at `addr` of type `t`. Throws ValueError.
void readValue(const nlohmann::json& j, void* addr, const ValueType& t, ValueContext& ctx, const std::string& pointer);
/// The value at `addr` as JSON (refs as their path, assets as their path, rotations as Euler degrees).
nlohmann::json writeValue(const void* addr, const ValueType& t, Engine& engine);
/// An operation argument from JSON (number, bool, string, object path).
OpArg readArg(const nlohmann::json& j, ArgKind kind, ValueContext& ctx, const std::string& pointer);
/// All reflected fields of `c` as one JSON object ("enabled" first for behaviours).
nlohmann::json dumpComponent(Component& c, Engine& engine);
/// Name of a JSON value's kind, for messages.
const char* jsonKindName(const nlohmann::json& j);

}  // namespace hunt
