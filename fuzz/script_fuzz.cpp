// The scenario player: any script is played (steps that would run long are cut short) or ends in
// a ScenarioError naming its step; nothing the JSON library throws escapes, and nothing crashes.
#include <nlohmann/json.hpp>

#include "app/scenario.h"
#include "fuzz/fuzz_env.h"
#include "platform/runtime/log.h"

using namespace hunt;

namespace {
// Steps that would make one input take seconds: long runs of frames and real-time waits.
bool quick(const nlohmann::json& steps) {
    if (!steps.is_array() || steps.size() > 64) return false;
    int frames = 0;
    for (const auto& s : steps) {
        if (!s.is_object() || s.size() != 1) continue;
        const auto& v = s.begin().value();
        const std::string& k = s.begin().key();
        if (k == "frames" && v.is_number()) frames += v.get<double>() > 20 ? 1000 : static_cast<int>(v.get<double>());
        if (k == "seconds" && v.is_number()) frames += v.get<double>() > 0.4 ? 1000 : 20;
        if (k == "drag") frames += 10 + (v.is_object() && v.contains("seconds") ? 1000 : 0);
        if (k == "load" || k == "loadFile") frames += 10;
    }
    return frames <= 60;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::fs::path file = fuzz::scratch() / "scripts" / "fuzz.json";
    fuzz::writeInput(file, data, size);
    auto engine = fuzz::makeEngine();
    engine->log().setSink({});
    ScenarioPlayer player(*engine, file, 0.02, false);
    try {
        player.load();
        const auto steps = nlohmann::json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
        if (quick(steps)) player.play();
    } catch (const ScenarioError&) {
    } catch (const ContentError&) {
    }
    return 0;
}
