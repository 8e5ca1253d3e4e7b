#pragma once
// content/config.json: store links, ad identifiers, ad simulation defaults and
// engine settings. Values are read by JSON pointer with a default at the point of use.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace hunt {

class Config {
public:
    Config();
    ~Config();
    /// Reads the file; a missing file is an empty config. Throws ContentError when malformed.
    static std::unique_ptr<Config> load(const std::filesystem::path& file);

    /// Value at `pointer` (e.g. "/links/rateUs"), or `fallback` when absent or of another type.
    std::string getString(std::string_view pointer, std::string_view fallback = {}) const;
    double getNumber(std::string_view pointer, double fallback = 0) const;
    bool getBool(std::string_view pointer, bool fallback = false) const;
    /// The JSON text of the object at `pointer` ("{}" when absent), for services that parse their own section.
    std::string getJson(std::string_view pointer) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace hunt
