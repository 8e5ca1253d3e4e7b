#pragma once
// The title screen's backdrop: a stretch of hunting ground (the template's terrain, plants and
// grazing deer) seen through the menu's own camera, which drifts slowly round it. It brings the
// sky, the sun and the haze the menu scene itself has none of.
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Light;
class Material;
class Terrain;
class Transform;

class TitleBackdrop : public Behaviour {
public:
    static void reflect(Reflect<TitleBackdrop>& r);

    Material* sky = nullptr;
    Ref<Light> sun;
    Color fogColor{0.7f, 0.78f, 0.85f, 1};
    float fogStart = 40;         ///< m
    float fogEnd = 260;          ///< m
    float orbitRadius = 24;      ///< m from this object round which the camera drifts
    float orbitHeight = 3.5f;    ///< m above the ground under the camera
    float lookHeight = 1.2f;     ///< m above this object the camera looks at
    float degreesPerSecond = 1.5f;
    float angle = 0;             ///< degrees round the orbit, advancing with real time

private:
    void start() override;
    void lateUpdate() override;
    void place();

    Ref<Transform> m_camera;
    Terrain* m_ground = nullptr;  // a child: lives as long as this object
};

}  // namespace hunt
