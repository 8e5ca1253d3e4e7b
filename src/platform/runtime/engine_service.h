#pragma once
// The interface through which a subsystem takes part in the engine's frame.
namespace hunt {

/// Something that takes part in the frame beside the behaviours (physics, navigation, animation,
/// audio, the ad services…). Each hook runs for the services in the order they were registered.
class EngineService {
public:
    virtual ~EngineService() = default;
    /// After the behaviours' fixedUpdate, once per fixed step of `dt` s.
    virtual void fixedStep(float /*dt*/) {}
    /// With the delayed tasks, every frame: results and events that earlier requests queued reach
    /// their handlers here, never inside the request. `realNow` is real seconds since start-up.
    virtual void deliverEvents(double /*realNow*/) {}
    /// After update, the delayed tasks and the delivered events, before lateUpdate, every frame,
    /// with the frame's game-time step `dt` s: work that must see what the behaviours asked this
    /// frame (clip sampling), while lateUpdate must see its result.
    virtual void afterUpdate(float /*dt*/) {}
    /// After lateUpdate, every frame.
    virtual void lateFrame() {}
    /// A scene finished loading (refs resolved, awake/onEnable done).
    virtual void sceneLoaded() {}
};

}  // namespace hunt
