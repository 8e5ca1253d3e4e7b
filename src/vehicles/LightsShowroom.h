#pragma once
// The showroom's lights drift slowly towards a new random colour every 3 s.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Light;
class Material;

class LightsShowroom : public Behaviour {
public:
    static void reflect(Reflect<LightsShowroom>& r);

    Material* illuminMaterial = nullptr;  ///< emissive material of the light fittings
    Ref<GameObject> lightsMain;           ///< shows that material; its children carry the lights
    std::vector<Ref<Light>> parentLights;
    float red = 0, green = 0, blue = 0;   ///< the target colour

    /// Draws a new target colour.
    void ChangeColors();

private:
    void start() override;
    void update() override;
};

}  // namespace hunt
