#pragma once
// JSON <-> reflected values. Internal to the loader and the runner: it pulls in
// nlohmann/json, so game code never includes it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/object/reflect.h"
#include "platform/object/value_type.h"

namespace hunt {

class Engine;

/// Content and script files beyond these are refused with a message naming the limit, before they
/// can exhaust memory (a file holds many times its size once parsed) or the stack (loading and
/// comparing values recurse). The shipped content stays far below both.
constexpr std::uintmax_t kMaxJsonFileBytes = 32u << 20;
constexpr int kMaxJsonDepth = 128;

/// Parses `text` within kMaxJsonDepth. Returns false with `error` set ("malformed JSON: ...",
/// "nested deeper than 128 levels", "a number out of range: ...") instead of throwing.
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error);
/// Reads and parses `file` within kMaxJsonFileBytes and kMaxJsonDepth. Throws ContentError
/// `file: /: what is wrong`.
nlohmann::json readJsonFile(const std::filesystem::path& file);
/// `j` as an int when it is an integer inside the int range; else nullopt-like false.
bool jsonToInt(const nlohmann::json& j, int& out);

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
/// The argument of operation `op` from JSON: a number, bool or string; an object as its path; a
/// component as the path of its object (the operation's type is found there) or as
/// `{"ref": path, "component": type}`. Object and component arguments need a context that
/// resolves at once; a binding's arg is read with the binding.
OpArg readArg(const nlohmann::json& j, const OpInfo& op, ValueContext& ctx, const std::string& pointer);
/// All reflected fields of `c` as one JSON object ("enabled" first for behaviours).
nlohmann::json dumpComponent(Component& c, Engine& engine);
/// Name of a JSON value's kind, for messages.
const char* jsonKindName(const nlohmann::json& j);

}  // namespace hunt
