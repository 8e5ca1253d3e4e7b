/*
 * Keeps one parsed JSON document and answers typed lookups in it. The getters share Impl::at(),
 * which returns null for a value that cannot be reached, and the typed ones then test the value's
 * kind before converting, so a bad entry yields the default instead of an exception.
 */
#include "platform/runtime/config.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/runtime/engine.h"
#include "platform/runtime/json_value.h"

namespace hunt {

struct Config::Impl {
    nlohmann::json root = nlohmann::json::object();
    const nlohmann::json* at(std::string_view pointer) const {
        try {
            // A pointer without its leading slash, such as "links/rateUs", throws here and ends as
            // null, like an absent value.
            const nlohmann::json::json_pointer p{std::string(pointer)};
            return root.contains(p) ? &root.at(p) : nullptr;
        } catch (const nlohmann::json::exception&) {
            return nullptr;
        }
    }
};

Config::Config() : m_impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Config::~Config() = default;

std::unique_ptr<Config> Config::load(const std::filesystem::path& file) {
    auto c = std::make_unique<Config>();
    std::error_code ec;
    // With an error code, a failed check counts as a missing file instead of throwing.
    if (!std::filesystem::exists(file, ec)) return c;
    c->m_impl->root = readJsonFile(file);
    if (!c->m_impl->root.is_object()) throw ContentError(fmt::format("{}: /: expected an object", file.string()));
    return c;
}

std::string Config::getString(std::string_view pointer, std::string_view fallback) const {
    const nlohmann::json* v = m_impl->at(pointer);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

double Config::getNumber(std::string_view pointer, double fallback) const {
    const nlohmann::json* v = m_impl->at(pointer);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Config::getBool(std::string_view pointer, bool fallback) const {
    const nlohmann::json* v = m_impl->at(pointer);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string Config::getJson(std::string_view pointer) const {
    const nlohmann::json* v = m_impl->at(pointer);
    return v ? v->dump() : "{}";
}

}  // namespace hunt
