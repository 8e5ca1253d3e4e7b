/*
 * Switches the renderers of the body and the first-person weapons between the two views through
 * their shadow modes, leaving the objects themselves active. start() applies the view set in the
 * scene and showThirdPerson() applies later changes, both through apply(). The weapons' modes are
 * saved on the way into third person and restored on the way back; the body's are simply
 * overwritten.
 */
#include "platform/packages/fps/fps_visible_body.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/model_renderer.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace {
template <class R> void setShadows(GameObject& root, ShadowMode mode) {
    for (R* r : root.getComponentsInChildren<R>(true)) r->shadows = mode;
}
}  // namespace

void FPSVisibleBody::reflect(Reflect<FPSVisibleBody>& r) {
    r.field("body", &FPSVisibleBody::body).field("weapons", &FPSVisibleBody::weapons);
    r.field("thirdPerson", &FPSVisibleBody::thirdPerson).field("camModeSwitchTime", &FPSVisibleBody::camModeSwitchTime);
    r.op("showThirdPerson", &FPSVisibleBody::showThirdPerson);
}

void FPSVisibleBody::start() { apply(); }

void FPSVisibleBody::showThirdPerson(bool on) {
    // A repeated call must not move camModeSwitchTime, which marks real changes only.
    if (on == thirdPerson) return;
    thirdPerson = on;
    camModeSwitchTime = static_cast<float>(core().time().time);
    apply();
}

void FPSVisibleBody::apply() {
    const ShadowMode bodyMode = thirdPerson ? ShadowMode::On : ShadowMode::ShadowsOnly;
    if (GameObject* b = body.get()) {
        setShadows<MeshRenderer>(*b, bodyMode);
        setShadows<ModelRenderer>(*b, bodyMode);
    }
    GameObject* w = weapons.get();
    if (!w) return;
    if (thirdPerson) {
        // Gathers only into empty lists: a second apply() in third person would otherwise save
        // ShadowsOnly as the weapons' own setting.
        if (m_meshes.empty() && m_models.empty()) {
            for (MeshRenderer* r : w->getComponentsInChildren<MeshRenderer>(true)) m_meshes.push_back({r, r->shadows});
            for (ModelRenderer* r : w->getComponentsInChildren<ModelRenderer>(true)) m_models.push_back({r, r->shadows});
        }
        for (auto& s : m_meshes)
            if (MeshRenderer* r = s.renderer.get()) r->shadows = ShadowMode::ShadowsOnly;
        for (auto& s : m_models)
            if (ModelRenderer* r = s.renderer.get()) r->shadows = ShadowMode::ShadowsOnly;
        return;
    }
    for (auto& s : m_meshes)
        if (MeshRenderer* r = s.renderer.get()) r->shadows = s.own;
    for (auto& s : m_models)
        if (ModelRenderer* r = s.renderer.get()) r->shadows = s.own;
    // Emptied so that the next switch gathers the weapons' renderers and settings as they are
    // then.
    m_meshes.clear();
    m_models.clear();
}

}  // namespace hunt
