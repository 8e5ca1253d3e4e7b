#pragma once
// What each quality level (0 fastest .. 5 best) buys: shadows, fog and how far the cameras see.
// The renderer reads these; game code only picks the level (RenderSettings::qualityLevel).

namespace hunt {

struct QualityLevel {
    const char* name;
    float shadowDistance;     ///< m from the camera that sun shadows cover; 0 = no shadows
    int shadowMapSize;        ///< texels per side of the sun's shadow map
    int shadowFilterTaps;     ///< 1 = hard edges, 4 or 9 = softened
    float drawDistanceScale;  ///< share of a camera's far plane that is drawn
    bool fog;                 ///< the scene's fog is drawn (also pulled in to the draw distance)
    int shadowCascades;       ///< sun shadow maps of shadowMapSize each, near to far slices of the view
    float renderScale;        ///< share of the window's width and height the 3D view is drawn at, then stretched over it
    int cloudOctaves;         ///< detail of the sky's clouds (noise octaves, 1-5)
};

/// The settings of `level`, clamped to 0..5.
const QualityLevel& qualityLevel(int level);
inline constexpr int kQualityLevels = 6;

}  // namespace hunt
