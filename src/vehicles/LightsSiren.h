#pragma once
// Emergency lights: two groups that strobe in turn with headlights that flash every 4 s, or a
// simpler once-a-second flash. Lights snap on and fade off.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Light;

class LightsSiren : public Behaviour {
public:
    static void reflect(Reflect<LightsSiren>& r);

    bool sirenOn = false;
    bool flashLightsOn = false;
    std::vector<Ref<Light>> lightGroup1;
    std::vector<Ref<Light>> lightGroup2;
    std::vector<Ref<Light>> headLights;

private:
    void update() override;
};

}  // namespace hunt
