/*
 * Keeps an object and its colliders on a joint of a posed model. Enabling registers it with the
 * animation system, if there is one; start finds the model, the joint's node and the colliders,
 * and follow then copies the joint's placement each time it is called.
 */
#include "platform/anim/joint_follower.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animation_system.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/model_renderer.h"
#include "platform/runtime/engine_core.h"
#include "platform/runtime/log.h"

namespace hunt {

void JointFollower::reflect(Reflect<JointFollower>& r) {
    r.field("model", &JointFollower::model).field("joint", &JointFollower::joint).field("range", &JointFollower::range);
}

void JointFollower::onEnable() {
    if (auto* system = core().findService<AnimationSystem>()) system->addFollower(*this);
}

void JointFollower::onDisable() {
    if (auto* system = core().findService<AnimationSystem>()) system->removeFollower(*this);
}

void JointFollower::start() {
    if (!model)
        for (Transform* t = transform().parent(); t && !model; t = t->parent())
            if (ModelRenderer* m = t->gameObject().getComponentInChildren<ModelRenderer>()) model = m;
    const ModelRenderer* m = model.get();
    m_node = m && m->model ? m->model->findNode(joint) : -1;
    if (m_node < 0) {
        core().log().engineWarning("{}: no model with a joint \"{}\" to follow", gameObject().name, joint);
        // Disabling also takes it off the animation system's list, through onDisable.
        setEnabled(false);
        return;
    }
    m_colliders = gameObject().getComponentsInChildren<Collider>();
    follow();
}

void JointFollower::follow() {
    ModelRenderer* m = model.get();
    // The node index belongs to the renderer's current model; a pose still bound to another one
    // could have different nodes or fewer.
    if (!m || m_node < 0 || m->pose().model() != m->model) return;
    const glm::mat4& g = m->pose().globals()[static_cast<size_t>(m_node)];
    const Transform& t = m->transform();
    const Quat q = t.rotation();
    // The joint's matrix is relative to the model's root, so its offset is scaled, turned and
    // moved by the renderer's transform: at scale 2, an offset of 1 ends up 2 away.
    transform().setPosition(t.position() + q * (t.lossyScale() * Vec3(g[3])));
    // Normalising the columns takes the scale out, as quat_cast needs a pure rotation.
    transform().setRotation(glm::normalize(q * glm::quat_cast(glm::mat3(glm::normalize(Vec3(g[0])), glm::normalize(Vec3(g[1])), glm::normalize(Vec3(g[2]))))));
    PhysicsWorld& physics = core().service<PhysicsWorld>();
    for (Collider* c : m_colliders) physics.follow(*c);
}

}  // namespace hunt
