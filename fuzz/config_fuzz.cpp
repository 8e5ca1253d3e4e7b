// config.json: any file either loads or ends in a ContentError, and reading it back never throws.
#include "fuzz/fuzz_env.h"
#include "platform/runtime/config.h"

using namespace hunt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::fs::path file = fuzz::scratch() / "config.json";
    fuzz::writeInput(file, data, size);
    try {
        const auto config = Config::load(file);
        for (const char* p : {"/asyncLoadSeconds", "/ads", "/ads/video/gameId", "/", "", "/a/0", "/~1x"}) {
            (void)config->getNumber(p, 1);
            (void)config->getString(p, "x");
            (void)config->getBool(p, true);
            (void)config->getJson(p);
        }
    } catch (const ContentError&) {
    }
    return 0;
}
