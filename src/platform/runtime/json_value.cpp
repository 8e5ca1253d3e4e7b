/*
 * Moves values between JSON and typed C++ memory, with a ValueType describing what lies at each
 * address. Going in, text is checked for depth and files for size before parsing; readValue then
 * checks each JSON value and stores it. Going out, dumpComponent walks a component's fields and
 * writeValue turns each into JSON. A bad value throws ValueError with the JSON pointer of the
 * spot, while an unreadable file throws ContentError with its name. References, templates, assets
 * and layer names go through the ValueContext, which decides when a reference is resolved.
 * Component types must be registered before bindings are read.
 */
#include "platform/runtime/json_value.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "platform/object/game_object.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/resources.h"

namespace hunt {

using nlohmann::json;

namespace {
// Deepest nesting of arrays and objects in `text`, counted without parsing; stops early past `limit`.
int nestingDepth(std::string_view text, int limit) {
    // A surplus closing bracket takes depth below zero; that needs no handling, since the parser
    // rejects the text at that same bracket.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char ch : text) {
        if (inString) {
            // Brackets inside strings must not count. In "a\"[" the backslash marks the quote as
            // escaped, so the string goes on and the bracket is skipped; in "a\\" the second
            // backslash uses up the mark, so the next quote does close the string.
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
            // With a limit of 2, the text [[[ returns 3 at its third bracket and the rest is never
            // scanned, so the result is exact only up to the limit.
            if (deepest > limit) return deepest;
        } else if (ch == ']' || ch == '}') --depth;
    }
    return deepest;
}
}  // namespace

// Returns false with a message in `error` instead of throwing. `out` is assigned only when the
// whole text has parsed, so on failure it keeps its earlier value. Empty text counts as malformed.
bool parseJsonText(std::string_view text, json& out, std::string& error) {
    if (nestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        error = fmt::format("nested deeper than {} levels", kMaxJsonDepth);
        return false;
    }
    // The handlers go from specific to general: json::exception is the base of the other two and
    // would swallow them if it came first.
    try {
        out = json::parse(text);
    } catch (const json::parse_error& e) {
        error = fmt::format("malformed JSON: {}", e.what());
        return false;
    } catch (const json::out_of_range& e) {
        // 1e309 and the like: beyond double range, which no field holds.
        error = fmt::format("a number out of range: {}", e.what());
        return false;
    } catch (const json::exception& e) {
        error = fmt::format("unreadable JSON: {}", e.what());
        return false;
    }
    return true;
}

// Throws ContentError for every failure it detects, so a caller needs one handler for a file that
// is missing, too large or malformed.
json readJsonFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // When file_size fails it returns the largest uintmax_t, so without the `ec` test a missing
    // file would be reported as too large; instead it falls through to the open check below. The
    // shift by 20 turns bytes into MiB for the message.
    if (!ec && size > kMaxJsonFileBytes)
        throw ContentError(fmt::format("{}: /: {} bytes, more than the size limit of {} MiB for a content file",
                                       file.string(), size, kMaxJsonFileBytes >> 20));
    std::ifstream in(file);
    // On some platforms a directory opens as a stream without error and only the reading fails,
    // which would look like an empty file; hence the separate test.
    if (!in || std::filesystem::is_directory(file, ec)) throw ContentError(fmt::format("{}: /: cannot open the file", file.string()));
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // A file that grew since the size check (a pipe, a device) is held to the same limit.
    if (text.size() > kMaxJsonFileBytes)
        throw ContentError(fmt::format("{}: /: more than the size limit of {} MiB for a content file", file.string(),
                                       kMaxJsonFileBytes >> 20));
    json out;
    std::string error;
    if (!parseJsonText(text, out, error)) throw ContentError(fmt::format("{}: /: {}", file.string(), error));
    return out;
}

// Leaves `out` untouched when it returns false. A number written with a fraction or exponent, such
// as 1.0 or 1e3, is held as floating point and refused even though its value is whole.
bool jsonToInt(const json& j, int& out) {
    // The parser holds non-negative integers as unsigned, and they have to be compared as such:
    // 18446744073709551615 read as int64_t would become -1 and pass the range test below.
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// The names carry their article so that they fit straight after "found" in the error messages.
const char* jsonKindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

namespace {

// Being [[noreturn]], it lets the callers go on after a failed check as if the value were good,
// with no return of their own. The pointer says where in the document the value stands; the file
// name is not known here.
[[noreturn]] void fail(const std::string& pointer, std::string what) { throw ValueError{pointer, std::move(what)}; }

// Integers are accepted as well as fractions. 1e39 fits a double and so gets through the parser,
// but it exceeds the float maximum of about 3.4e38 and is refused here.
float number(const json& j, const std::string& p) {
    if (!j.is_number()) fail(p, fmt::format("expected a number, found {}", jsonKindName(j)));
    const double v = j.get<double>();
    // Beyond float range a field would read infinity, which no setting means.
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max())
        fail(p, fmt::format("{} is outside the range of a float", j.dump()));
    return static_cast<float>(v);
}

// Two different refusals: 3.0 is not an integer to the JSON library, while 3000000000 is one but
// does not fit an int.
int integer(const json& j, const std::string& p) {
    if (!j.is_number_integer()) fail(p, fmt::format("expected an integer, found {}", jsonKindName(j)));
    int v = 0;
    if (!jsonToInt(j, v)) fail(p, fmt::format("{} is outside the int range", j.dump()));
    return v;
}

// Reads an array of `minCount` to N numbers. With the default minCount the length must be exactly
// N.
template <int N>
std::array<float, N> numbers(const json& j, const std::string& p, int minCount = N) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N)
        fail(p, minCount == N ? fmt::format("expected an array of {} numbers", N)
                              : fmt::format("expected an array of {} to {} numbers", minCount, N));
    std::array<float, N> out{};
    // Gives the elements the array leaves out the value 1. It matters only when minCount is below
    // N: the colour [0.2, 0.4, 0.6] gets alpha 1.
    out.fill(1.0f);
    // Each element extends the pointer with its index, so a bad third number under /tint is
    // reported at /tint/2.
    for (size_t i = 0; i < j.size(); ++i) out[i] = number(j[i], p + "/" + std::to_string(i));
    return out;
}

const char* kindName(const ValueType& t) {
    switch (t.kind) {
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
        case ValueKind::Vec2: return "vector2";
        case ValueKind::Vec3: return "vector3";
        case ValueKind::Color: return "colour";
        case ValueKind::Rotation: return "rotation";
        case ValueKind::Enum: return "enum";
        case ValueKind::Ref: return "ref";
        case ValueKind::Asset: return "asset";
        case ValueKind::LayerMask: return "layer mask";
        case ValueKind::Array: return "array";
        case ValueKind::Binding: return "binding";
    }
    return "?";
}

}  // namespace

namespace {
// The object path and component type name of an object or component argument.
std::pair<std::string, std::string> argTarget(const json& j, const OpInfo& op, const std::string& p) {
    // Accepts a bare path string or a ref object. For an operation on an object the returned
    // component is empty; for one on a component it is always filled, from the JSON or from the
    // operation's declared type.
    std::string path, component;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("ref") && j.at("ref").is_string()) {
        // Unknown keys are errors, so a misspelled "component" is reported instead of silently
        // falling back to the default type.
        for (auto& [k, v] : j.items())
            if (k != "ref" && k != "component") fail(p + "/" + k, "unknown key in a ref");
        path = j.at("ref").get<std::string>();
        if (j.contains("component")) {
            if (!j.at("component").is_string()) fail(p + "/component", "expected a component type name");
            component = j.at("component").get<std::string>();
        }
    } else {
        fail(p, fmt::format("expected an object path or {{\"ref\": path}}, found {}", jsonKindName(j)));
    }
    if (op.arg != ArgKind::Component) {
        if (!component.empty()) fail(p + "/component", fmt::format("{} takes an object, not a component", op.name));
        return {path, component};
    }
    // The declared type is needed even when the JSON names one, because it is what the named type
    // is checked against.
    const TypeInfo* want = op.argType ? op.argType() : nullptr;
    if (!want) fail(p, fmt::format("{} takes a component of a type that is not registered", op.name));
    // A path alone means the component of the type the operation declares.
    if (component.empty()) return {path, want->name};
    const TypeInfo* named = TypeRegistry::instance().find(component);
    if (!named) fail(p + "/component", fmt::format("unknown component type {}", component));
    // A type derived from the declared one passes, and its own name is returned, so the lookup
    // stays as narrow as the content asked for.
    if (!named->isA(want)) fail(p + "/component", fmt::format("{} takes a {}, not a {}", op.name, want->name, component));
    return {path, component};
}
}  // namespace

// Turns JSON into the argument of one operation, with `op.arg` choosing the accepted form. Nothing
// is converted between kinds, except that a Float argument may be written as an integer. Object
// and component arguments need a context that resolves at once, since the result is returned by
// value and a later resolution could not reach it.
OpArg readArg(const json& j, const OpInfo& op, ValueContext& ctx, const std::string& p) {
    switch (op.arg) {
        case ArgKind::None:
            // A missing argument arrives as null, so null is the one form allowed here.
            if (!j.is_null()) fail(p, "this operation takes no argument");
            return {};
        case ArgKind::Bool:
            if (!j.is_boolean()) fail(p, fmt::format("expected a bool, found {}", jsonKindName(j)));
            return j.get<bool>();
        case ArgKind::Int: return integer(j, p);
        case ArgKind::Float: return number(j, p);
        case ArgKind::String:
            if (!j.is_string()) fail(p, fmt::format("expected a string, found {}", jsonKindName(j)));
            return j.get<std::string>();
        case ArgKind::Object:
        case ArgKind::Component: {
            // Only a context that resolves at once may fill a local slot; a loader resolves bindings in place.
            if (!ctx.resolvesAtOnce()) fail(p, "an object argument here must be a binding's arg");
            const auto [path, component] = argTarget(j, op, p);
            if (op.arg == ArgKind::Object) {
                Ref<GameObject> target;
                ctx.ref(target, valueTypeOf<Ref<GameObject>>(), path, "", p);
                return target;
            }
            Ref<Component> target;
            ctx.ref(target, valueTypeOf<Ref<Component>>(), path, component, p);
            return target;
        }
    }
    return {};
}

// `addr` must point to a live object of exactly the C++ type that `t` describes, since the casts
// are unchecked. A throw can leave the target partly changed: an array is already resized and its
// earlier elements stored, and a binding may already hold its new names. A caller that needs all
// or nothing has to read into a temporary.
void readValue(const json& j, void* addr, const ValueType& t, ValueContext& ctx, const std::string& p) {
    switch (t.kind) {
        case ValueKind::Bool:
            if (!j.is_boolean()) fail(p, fmt::format("expected a bool, found {}", jsonKindName(j)));
            *static_cast<bool*>(addr) = j.get<bool>();
            return;
        case ValueKind::Int: *static_cast<int*>(addr) = integer(j, p); return;
        case ValueKind::Float: *static_cast<float*>(addr) = number(j, p); return;
        case ValueKind::String:
            if (!j.is_string()) fail(p, fmt::format("expected a string, found {}", jsonKindName(j)));
            *static_cast<std::string*>(addr) = j.get<std::string>();
            return;
        case ValueKind::Vec2: {
            auto v = numbers<2>(j, p);
            *static_cast<Vec2*>(addr) = {v[0], v[1]};
            return;
        }
        case ValueKind::Vec3: {
            auto v = numbers<3>(j, p);
            *static_cast<Vec3*>(addr) = {v[0], v[1], v[2]};
            return;
        }
        case ValueKind::Color: {
            auto v = numbers<4>(j, p, 3);
            *static_cast<Color*>(addr) = {v[0], v[1], v[2], v[3]};
            return;
        }
        // Content holds three Euler angles, while memory holds a quaternion.
        case ValueKind::Rotation: {
            auto v = numbers<3>(j, p);
            *static_cast<Quat*>(addr) = eulerToQuat({v[0], v[1], v[2]});
            return;
        }
        case ValueKind::Enum: {
            const EnumInfo* e = t.enumInfo();
            if (!j.is_string()) fail(p, fmt::format("expected a {} name, found {}", e->typeName, jsonKindName(j)));
            const std::string s = j.get<std::string>();
            // The stored value is the position in the name list, so that list must follow the
            // enumerators from 0 without gaps: with names A, B, C the string "C" stores 2. The
            // comparison is case-sensitive.
            for (size_t i = 0; i < e->names.size(); ++i)
                if (e->names[i] == s) {
                    *static_cast<int*>(addr) = static_cast<int>(i);
                    return;
                }
            fail(p, fmt::format("{} is not a {} (one of: {})", s, e->typeName, fmt::join(e->names, ", ")));
        }
        case ValueKind::Ref: {
            RefBase& slot = *static_cast<RefBase*>(addr);
            // An explicit null empties the reference, so content can clear a default.
            if (j.is_null()) {
                slot.reset();
                return;
            }
            // Only references to objects may name a template. For a component reference this form
            // falls through to the check below and fails there for lack of "ref".
            if (j.is_object() && j.contains("template") && t.refTarget == RefTarget::Object) {
                if (!j.at("template").is_string()) fail(p + "/template", "expected a template path");
                // A template is fetched and stored at once, whereas ctx.ref below is handed the
                // slot itself and may fill it later.
                slot.reset(ctx.templ(j.at("template").get<std::string>(), p + "/template"));
                return;
            }
            if (!j.is_object() || !j.contains("ref") || !j.at("ref").is_string())
                fail(p, fmt::format("expected {{\"ref\": \"path\"}}, found {}", jsonKindName(j)));
            for (auto& [k, v] : j.items())
                if (k != "ref" && k != "component") fail(p + "/" + k, "unknown key in a ref");
            std::string component;
            if (j.contains("component")) {
                if (!j.at("component").is_string()) fail(p + "/component", "expected a component type name");
                component = j.at("component").get<std::string>();
            }
            // The component name is passed on empty when the content gives none; the context also
            // receives `t`, which tells it what kind of target the slot takes.
            ctx.ref(slot, t, j.at("ref").get<std::string>(), component, p);
            return;
        }
        // The slot is a plain pointer and takes no ownership of the asset. The context gets the
        // expected asset type along with the path.
        case ValueKind::Asset: {
            if (j.is_null()) {
                *static_cast<Asset**>(addr) = nullptr;
                return;
            }
            if (!j.is_string()) fail(p, fmt::format("expected an asset path, found {}", jsonKindName(j)));
            *static_cast<Asset**>(addr) = ctx.asset(t.assetType, j.get<std::string>(), p);
            return;
        }
        case ValueKind::LayerMask: {
            LayerMask& m = *static_cast<LayerMask*>(addr);
            // An integer is taken as the raw bits and layer names are not consulted; -1 sets every
            // bit.
            if (j.is_number_integer()) {
                m.value = integer(j, p);
                return;
            }
            if (!j.is_array()) fail(p, "expected a layer mask: an integer or an array of layer names");
            // The names are gathered bit by bit: layers 3 and 8 give 8 + 256 = 264. A repeated
            // name changes nothing, and an empty array selects no layer.
            m.value = 0;
            for (size_t i = 0; i < j.size(); ++i) {
                const std::string ip = p + "/" + std::to_string(i);
                if (!j[i].is_string()) fail(ip, "expected a layer name");
                const int layer = ctx.layer(j[i].get<std::string>());
                // A negative index means that the name is unknown. It has to be refused before the
                // shift, because shifting by a negative count is undefined.
                if (layer < 0) fail(ip, fmt::format("unknown layer {}", j[i].get<std::string>()));
                m.value |= 1 << layer;
            }
            return;
        }
        case ValueKind::Array: {
            if (!j.is_array()) fail(p, fmt::format("expected an array, found {}", jsonKindName(j)));
            const ValueType& e = *t.element();
            // The full size is set before any element is read. References inside the elements may
            // be resolved later through their addresses, and growing the array step by step could
            // move them.
            t.resize(addr, j.size());
            for (size_t i = 0; i < j.size(); ++i) readValue(j[i], t.at(addr, i), e, ctx, p + "/" + std::to_string(i));
            return;
        }
        case ValueKind::Binding: {
            OpBinding& b = *static_cast<OpBinding*>(addr);
            if (!j.is_object()) fail(p, "expected a binding {\"target\", \"component\", \"op\", \"arg\"}");
            for (auto& [k, v] : j.items())
                if (k != "target" && k != "component" && k != "op" && k != "arg") fail(p + "/" + k, "unknown key in a binding");
            // The three names are required, and they are checked before the argument because the
            // operation found through them decides how "arg" is read.
            for (const char* k : {"target", "component", "op"})
                if (!j.contains(k) || !j.at(k).is_string()) fail(p + "/" + k, "expected a string");
            b.component = j.at("component").get<std::string>();
            b.op = j.at("op").get<std::string>();
            // The operation is looked up in the registered type and not on the target object,
            // which may not be resolved yet. A misspelled component or operation is therefore
            // caught while reading.
            const TypeInfo* type = TypeRegistry::instance().find(b.component);
            if (!type) fail(p + "/component", fmt::format("unknown component type {}", b.component));
            const OpInfo* op = type->op(b.op);
            if (!op) fail(p + "/op", fmt::format("{} has no operation {}", b.component, b.op));
            const json arg = j.contains("arg") ? j.at("arg") : json();
            // Skipped only when the operation takes no argument and none is given. An unwanted
            // argument still enters, so that readArg refuses it; a missing one is reported on the
            // next line.
            if (op->arg != ArgKind::None || !arg.is_null()) {
                if (arg.is_null()) fail(p, fmt::format("{}.{} takes a {} argument", b.component, b.op, argKindName(op->arg)));
                if (op->arg == ArgKind::Object) {
                    // Resolved in place, since a load resolves refs only once every object exists.
                    const auto [path, component] = argTarget(arg, *op, p + "/arg");
                    // The variant must hold an empty reference first, or std::get would throw. The
                    // context then gets a reference to the slot inside the binding, so `b.arg`
                    // must not be assigned again before it is resolved.
                    b.arg = Ref<GameObject>();
                    ctx.ref(std::get<Ref<GameObject>>(b.arg), valueTypeOf<Ref<GameObject>>(), path, "", p + "/arg");
                } else if (op->arg == ArgKind::Component) {
                    // As with objects, but argTarget also supplies the component type, falling
                    // back to the one the operation declares.
                    const auto [path, component] = argTarget(arg, *op, p + "/arg");
                    b.arg = Ref<Component>();
                    ctx.ref(std::get<Ref<Component>>(b.arg), valueTypeOf<Ref<Component>>(), path, component, p + "/arg");
                } else {
                    // Only plain values get this far, so this call works in any context, including
                    // one that resolves references later.
                    b.arg = readArg(arg, *op, ctx, p + "/arg");
                }
            }
            // The target is always an object; the component is kept beside it by name and is not
            // part of the reference.
            ctx.ref(b.target, valueTypeOf<Ref<GameObject>>(), j.at("target").get<std::string>(), "", p + "/target");
            return;
        }
    }
    // Reached only for a kind with no case above, since each case returns or throws.
    fail(p, fmt::format("cannot read a {}", kindName(t)));
}

namespace {
// Produces the forms readValue accepts for a reference: null, a template path, an object path, or
// an object path with a component type.
json refJson(const RefBase& r, Engine& engine) {
    Object* o = r.object();
    if (!o) return nullptr;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        if (g->isPrototype()) {
            // A prototype that has no template path is written like an ordinary object, by its own
            // path.
            const std::string tp = engine.resources().templatePath(g);
            if (!tp.empty()) return json{{"template", tp}};
        }
        return json{{"ref", g->path()}};
    }
    // What is not a GameObject is taken to be a Component without a check, so a reference to a
    // third kind of Object would need its own branch before this line.
    auto* c = static_cast<Component*>(o);
    // A component without an object has no path to be found by, so it is written as null.
    if (!c->gameObjectPtr()) return nullptr;
    return json{{"ref", c->gameObject().path()}, {"component", c->typeName()}};
}
}  // namespace

// The counterpart of readValue: `addr` must again match `t`, and the value there is only read. The
// engine is needed for references, to find the template path of a prototype.
json writeValue(const void* addr, const ValueType& t, Engine& engine) {
    switch (t.kind) {
        case ValueKind::Bool: return *static_cast<const bool*>(addr);
        case ValueKind::Int: return *static_cast<const int*>(addr);
        // The float is widened to double, so 0.1f comes out as 0.10000000149011612 in the text;
        // reading it back gives the same float.
        case ValueKind::Float: return *static_cast<const float*>(addr);
        case ValueKind::String: return *static_cast<const std::string*>(addr);
        case ValueKind::Vec2: {
            const Vec2 v = *static_cast<const Vec2*>(addr);
            return json::array({v.x, v.y});
        }
        case ValueKind::Vec3: {
            const Vec3 v = *static_cast<const Vec3*>(addr);
            return json::array({v.x, v.y, v.z});
        }
        case ValueKind::Color: {
            const Color c = *static_cast<const Color*>(addr);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case ValueKind::Rotation: {
            // Different Euler triples can describe one rotation, so the angles written may differ
            // from those in the content the value was read from.
            const Vec3 e = quatToEuler(*static_cast<const Quat*>(addr));
            return json::array({e.x, e.y, e.z});
        }
        case ValueKind::Enum: {
            const int v = *static_cast<const int*>(addr);
            const EnumInfo* e = t.enumInfo();
            // A value outside the name list is written as its number, which keeps it visible and
            // avoids indexing past the names.
            return v >= 0 && v < static_cast<int>(e->names.size()) ? json(e->names[v]) : json(v);
        }
        case ValueKind::Ref: return refJson(*static_cast<const RefBase*>(addr), engine);
        case ValueKind::Asset: {
            const Asset* a = *static_cast<Asset* const*>(addr);
            return a ? json(a->path) : json(nullptr);
        }
        case ValueKind::LayerMask: return static_cast<const LayerMask*>(addr)->value;
        case ValueKind::Array: {
            json out = json::array();
            // The size and element functions of the type take a non-const pointer; the array is
            // not modified here.
            void* p = const_cast<void*>(addr);
            const size_t n = t.size(p);
            for (size_t i = 0; i < n; ++i) out.push_back(writeValue(t.at(p, i), *t.element(), engine));
            return out;
        }
        case ValueKind::Binding: {
            const OpBinding& b = *static_cast<const OpBinding*>(addr);
            json out{{"target", refJson(b.target, engine)}, {"component", b.component}, {"op", b.op}};
            // Handles each type the argument can hold. With no argument the "arg" key is left out,
            // and readValue treats a missing key as null.
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::monostate>) {
                    } else if constexpr (std::is_same_v<V, Ref<GameObject>> || std::is_same_v<V, Ref<Component>>) {
                        out["arg"] = refJson(v, engine);
                    } else {
                        out["arg"] = v;
                    }
                },
                b.arg);
            return out;
        }
    }
    return nullptr;
}

// Gives a snapshot of one component as an object keyed by field name. "enabled" appears only for
// behaviours, since other components have no such switch.
json dumpComponent(Component& c, Engine& engine) {
    json out = json::object();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) out["enabled"] = b->enabled();
    // A transform is written from its accessors under fixed keys and returns early, so the field
    // loop below does not run for it.
    if (auto* t = dynamic_cast<Transform*>(&c)) {
        const Vec3 p = t->position(), e = t->eulerAngles(), s = t->localScale;
        out["position"] = json::array({p.x, p.y, p.z});
        out["rotation"] = json::array({e.x, e.y, e.z});
        out["localScale"] = json::array({s.x, s.y, s.z});
        return out;
    }
    // Each field supplies both its address within this component and the type that says how to
    // read it, so a newly registered field shows up here without further code.
    for (const FieldInfo& f : c.type().fields) out[f.name] = writeValue(f.address(&c), *f.type, engine);
    return out;
}

}  // namespace hunt
