// The content loader: the input is a scene, a template or an asset of each kind, picked by its
// first byte. Broken content must end in a ContentError, never in a crash, a leak or a hang.
#include "fuzz/fuzz_env.h"
#include "platform/runtime/resources.h"

using namespace hunt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Held by a plain pointer: an engine destroyed at exit would outlive the type registry it
    // uses. Loaded templates and assets stay cached, so the engine is renewed now and then.
    static Engine* engine = nullptr;
    static int uses = 0;
    static int serial = 0;
    if (!engine || ++uses > 200) {
        delete engine;
        engine = fuzz::makeEngine().release();
        uses = 0;
    }
    const uint8_t kind = data[0] % 6;
    ++data;
    --size;
    // A new name each time: a cached result would hide the new input.
    const std::string name = "fuzz" + std::to_string(serial++);
    try {
        if (kind == 0 || kind == 1) {
            const fuzz::fs::path file = fuzz::scratch() / "scenes" / (name + ".json");
            fuzz::writeInput(file, data, size);
            engine->loadSceneFile(file);
            engine->applyPendingLoad();
            if (kind == 1) engine->frame(0.02);  // the loaded scene runs a frame too
        } else if (kind == 2) {
            fuzz::writeInput(fuzz::contentDir() / "templates" / "fuzz" / (name + ".json"), data, size);
            engine->resources().loadTemplate("fuzz/" + name);
        } else {
            const AssetType types[] = {AssetType::Material, AssetType::AudioClip, AssetType::AnimationClip, AssetType::Sprite};
            fuzz::writeInput(fuzz::contentDir() / "assets" / "fuzz" / (name + ".json"), data, size);
            engine->resources().loadAsset(types[kind - 3], "fuzz/" + name);
        }
    } catch (const ContentError&) {
    }
    return 0;
}
