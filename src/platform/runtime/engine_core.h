#pragma once
// The engine's core: what every subsystem reaches (world, clocks, scheduler,
// scenes, log, store, content, input) and the registry through which the
// subsystems take part in the frame and find each other. The assembled Engine
// (engine.h) derives from it and owns the subsystems; a subsystem includes
// this header, never engine.h, so it builds and tests without the others.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math/random.h"
#include "platform/runtime/engine_service.h"
#include "platform/runtime/layers.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/scheduler.h"
#include "platform/runtime/time.h"
#include "platform/runtime/world.h"

namespace hunt {

class SettingsStore;
class Resources;
class Input;
class Config;
class Scheduler;

/// Broken content: `file: /json/pointer: what is wrong`.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct EngineOptions {
    std::filesystem::path contentDir;  ///< holds build.json, config.json, scenes/, templates/, assets/
    std::filesystem::path dataDir;     ///< holds settings.sqlite
    uint64_t seed = 0;
    bool window = false;               ///< false: headless (URLs are only logged)
};

namespace detail {
int allocateServiceSlot();
}
/// A small index per service type, handed out on first use.
template <class T> int serviceSlot() {
    static const int slot = detail::allocateServiceSlot();
    return slot;
}

class EngineCore {
public:
    EngineCore(const EngineCore&) = delete;
    EngineCore& operator=(const EngineCore&) = delete;

    World& world() { return *m_world; }
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Log& log() { return m_log; }
    Scheduler& scheduler() { return *m_scheduler; }
    SceneManager& scenes() { return m_scenes; }
    SettingsStore& store() { return *m_store; }
    Resources& resources() { return *m_resources; }
    Input& input() { return *m_input; }
    Random& random() { return m_random; }
    const Config& config() const { return *m_config; }
    Layers& layers() { return m_layers; }
    const Layers& layers() const { return m_layers; }
    const EngineOptions& options() const { return m_options; }
    const SceneInfo& activeScene() const { return m_scenes.activeScene(); }
    int activeSceneHandle() const { return m_scenes.activeScene().handle; }

    // ---- services ----
    /// Makes `service` reachable as service<T>(); when T is an EngineService it also takes part
    /// in the frame, after the services registered before it. One instance per type.
    template <class T> void registerService(T& service) {
        const int slot = serviceSlot<T>();
        if (static_cast<int>(m_slots.size()) <= slot) m_slots.resize(slot + 1, nullptr);
        m_slots[slot] = static_cast<void*>(&service);
        if constexpr (std::is_base_of_v<EngineService, T>) addService(&service);
    }
    template <class T> void unregisterService(T& service) {
        const int slot = serviceSlot<T>();
        if (slot < static_cast<int>(m_slots.size()) && m_slots[slot] == &service) m_slots[slot] = nullptr;
        if constexpr (std::is_base_of_v<EngineService, T>) removeService(&service);
    }
    /// The registered T, or nullptr (a subsystem tested on its own may run without some).
    template <class T> T* findService() const {
        const int slot = serviceSlot<T>();
        return slot < static_cast<int>(m_slots.size()) ? static_cast<T*>(m_slots[slot]) : nullptr;
    }
    /// The registered T; asking for one that was never registered is a programmer error.
    template <class T> T& service() const {
        T* s = findService<T>();
        if (!s) missingService(typeid(T).name());
        return *s;
    }
    /// Takes part in the frame without being reachable by type (a window's audio output, a test probe).
    void addService(EngineService* s);
    void removeService(EngineService* s);
    const std::vector<EngineService*>& services() const { return m_services; }

    // ---- shorthands ----
    GameObject* find(std::string_view nameOrPath) const { return m_world->find(nameOrPath); }
    GameObject* findWithTag(std::string_view tag) const { return m_world->findWithTag(tag); }
    int countWithTag(std::string_view tag) const { return m_world->countWithTag(tag); }
    template <class T> std::vector<T*> findAll() const { return m_world->findAll<T>(); }
    template <class T> void findAllInto(std::vector<T*>& out) const { m_world->findAllInto(out); }
    template <class T> T* findFirst() const { return m_world->findFirst<T>(); }
    GameObject* instantiate(const GameObject& original, std::optional<Vec3> pos = {}, std::optional<Quat> rot = {},
                            Transform* parent = nullptr) {
        return m_world->instantiate(original, pos, rot, parent);
    }
    void destroy(GameObject* o, float delay = 0) { m_world->destroy(o, delay); }
    void dontDestroyOnLoad(GameObject* o) { m_world->dontDestroyOnLoad(o); }

protected:
    explicit EngineCore(EngineOptions options);
    ~EngineCore();

    [[noreturn]] void missingService(const char* type) const;

    EngineOptions m_options;
    Log m_log;
    Time m_time;
    Random m_random;
    std::unique_ptr<Config> m_config;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<World> m_world;
    SceneManager m_scenes;
    Layers m_layers;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<Input> m_input;
    std::vector<EngineService*> m_services;
    std::vector<void*> m_slots;  // by serviceSlot<T>()
};

}  // namespace hunt
