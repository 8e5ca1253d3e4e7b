#include "platform/runtime/engine_core.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/input/input.h"
#include "platform/runtime/config.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/scheduler.h"
#include "platform/store/settings_store.h"

namespace hunt {

int detail::allocateServiceSlot() {
    static std::atomic<int> next{0};
    return next++;
}

EngineCore::EngineCore(EngineOptions options) : m_options(std::move(options)), m_random(m_options.seed) {}

EngineCore::~EngineCore() = default;

void EngineCore::addService(EngineService* s) { m_services.push_back(s); }
void EngineCore::removeService(EngineService* s) { std::erase(m_services, s); }

void EngineCore::missingService(const char* type) const {
    // There is no safe value to hand back in place of a subsystem: say which one and stop.
    std::fprintf(stderr, "[engine] no service of type %s is registered with this engine\n", type);
    std::abort();
}

}  // namespace hunt
