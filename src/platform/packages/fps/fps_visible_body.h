#pragma once
// The shooter package's visible body of the player: in first person the body
// only casts its shadow and the first-person weapons are drawn; in third
// person the body is drawn and the first-person weapons are hidden (they would
// float in front of the camera). Renderers keep their own shadow setting for
// the view they are drawn in.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/render/render_types.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class ModelRenderer;

class FPSVisibleBody : public Behaviour {
public:
    static void reflect(Reflect<FPSVisibleBody>& r);

    Ref<GameObject> body;      ///< the body model (its renderers and its children's)
    Ref<GameObject> weapons;   ///< the first-person weapons' holder

    // ---- state ----
    bool thirdPerson = false;
    float camModeSwitchTime = 0;  ///< game time the view last changed how it follows the player, s

    /// Shows the body (third person) or only its shadow (first person).
    void showThirdPerson(bool on);

private:
    void start() override;
    void apply();

    template <class R> struct Shown {
        Ref<R> renderer;
        ShadowMode own;
    };
    // The weapons' own settings, gathered as the view goes third person and put back after.
    std::vector<Shown<MeshRenderer>> m_meshes;
    std::vector<Shown<ModelRenderer>> m_models;
};

}  // namespace hunt
