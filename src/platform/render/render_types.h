#pragma once
// Render data: materials, sprites, lights, cameras, mesh renderers and the
// scene's render settings. The window draws them; headless they are plain data.
#include <string>

#include <glm/mat4x4.hpp>

#include "platform/math/math.h"
#include "platform/object/asset.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
struct Screen;

/// Colour and emission, changeable at run time (shared by every renderer using it).
/// A skybox material draws as a vertical gradient from `horizon` to `color` (zenith).
class Material : public Asset {
public:
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    Color horizon{1, 1, 1, 1};
    std::string shader = "Standard";
};
template <> struct AssetTraits<Material> { static constexpr AssetType kType = AssetType::Material; };

/// An image for UI elements: a PNG file in content, or a plain colour.
class Sprite : public Asset {
public:
    std::string file;  ///< PNG path relative to content/assets, empty for a colour sprite
    Color color{1, 1, 1, 1};
    int width = 0;     ///< native size in pixels
    int height = 0;
};
template <> struct AssetTraits<Sprite> { static constexpr AssetType kType = AssetType::Sprite; };

enum class LightType { Directional, Point, Spot };
const EnumInfo& enumInfoOf(LightType);

class Light : public Behaviour {
public:
    static void reflect(Reflect<Light>& r);
    LightType lightType = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;  ///< m, point and spot lights
    float spotAngle = 30;  ///< degrees, full cone of a spot light
    bool flare = false;
};

class Camera : public Behaviour {
public:
    static void reflect(Reflect<Camera>& r);
    float fieldOfView = 60;  ///< degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;          ///< cameras draw in increasing depth
    Vec2 viewportOrigin{0, 0};
    Vec2 viewportSize{1, 1};  ///< normalised viewport rectangle
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool clearSkybox = true;
    bool wireframe = false;  ///< draw meshes as lines; a behaviour may switch it in onPreRender/onPostRender
    LayerMask cullingMask{~0};  ///< layers this camera draws

    // ---- viewport conversions; screen points are px from the bottom left, z is metres in front ----
    /// Width over height of this camera's viewport on `screen`.
    float aspect(const Screen& screen) const;
    /// World to camera space in GL's convention (camera looks down -Z): the world's +Z forward flips.
    glm::mat4 viewMatrix() const;
    /// Perspective projection for `aspect`, with `farOverride` (m) in place of the far plane when > 0.
    glm::mat4 projectionMatrix(float aspect, float farOverride = 0) const;
    /// (x, y) in 0..1 across the viewport, z in metres in front of the camera.
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    /// (x, y) in px of the screen, origin bottom left; z in metres in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
};

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };
inline constexpr int kPrimitiveMeshCount = 5;
/// Tessellations of the round primitives a renderer can ask for (MeshRenderer::detail).
inline constexpr int kMeshDetailLevels = 3;
const EnumInfo& enumInfoOf(PrimitiveMesh);
enum class ShadowMode { Off, On, TwoSided, ShadowsOnly };
const EnumInfo& enumInfoOf(ShadowMode);

class MeshRenderer : public Behaviour {
public:
    static void reflect(Reflect<MeshRenderer>& r);
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Material* material = nullptr;
    ShadowMode shadows = ShadowMode::On;
    int detail = 0;  ///< level of detail of the round meshes: 0 full .. kMeshDetailLevels - 1 coarsest
};

enum class FogMode { Linear, Exponential, ExponentialSquared };
const EnumInfo& enumInfoOf(FogMode);

/// The active scene's sky, sun and fog.
struct RenderSettings {
    Material* skybox = nullptr;
    Ref<Light> sun;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    float fogDensity = 0.01f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    int qualityLevel = 5;  ///< 0..5
};

/// The game's screen in pixels (the window's drawable size; headless the default size).
struct Screen {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    float dpi = 96;
};

void registerRenderTypes();

}  // namespace hunt
