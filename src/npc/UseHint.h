#pragma once
// The HUD's hint for the use key: while the player on foot looks at an ally he can command within
// reach, it shows what the key would do ("E: Follow me", or "E: Stay here" to one who follows
// him); otherwise the label is hidden.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class FPSUseAction;
class GameObject;
class Text;

class UseHint : public Behaviour {
public:
    static void reflect(Reflect<UseHint>& r);

    static constexpr const char* kFollow = "E: Follow me";
    static constexpr const char* kStay = "E: Stay here";

    Ref<GameObject> box;   ///< shown with the hint
    Ref<Text> label;       ///< the hint's text
    Ref<FPSUseAction> use; ///< the scene's use action; found once when not set

private:
    void update() override;
};

}  // namespace hunt
