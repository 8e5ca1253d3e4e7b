#pragma once
#include <cstdint>

namespace hunt {

/// The engine's clocks, advanced once per frame (and per fixed step for the fixed clock).
struct Time {
    float timeScale = 1;             ///< game-time scale: 1 normal, 0 frozen
    float deltaTime = 0;             ///< s, game time of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0;     ///< s, real step of this frame
    double time = 0;                 ///< s, game time since start (the fixed clock inside a fixed step)
    double unscaledTime = 0;         ///< s, real time since start, advanced per frame
    double realtimeSinceStartup = 0; ///< s, real time since start
    float fixedDeltaTime = 0.02f;    ///< s, physics step
    float maximumDeltaTime = 1.0f / 3.0f;
    float smoothDeltaTime = 0;       ///< s, smoothed game delta
    int64_t frameCount = 0;
    double timeSinceLevelLoad = 0;   ///< s, game time since the active scene loaded
    int targetFrameRate = -1;        ///< frames per second the window aims at; -1 = platform default
    bool inFixedStep = false;
    double fixedTime = 0;            ///< s, game time of the last fixed step
};

}  // namespace hunt
