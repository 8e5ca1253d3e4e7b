#pragma once
// Keeps this object on a joint of a posed model, and the colliders on it and below it with it, so a
// shot meets a leg where the leg is drawn mid-stride rather than where it stands at rest. Only
// within `range` of the main camera: a far animal's parts stay where they were last put, and one
// coming into range follows from the first frame it is within it. The animation system places the
// parts right after it has posed the models, before lateUpdate.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Collider;
class ModelRenderer;

class JointFollower : public Behaviour {
public:
    static void reflect(Reflect<JointFollower>& r);

    Ref<ModelRenderer> model;  ///< empty: the first model found under this object's ancestors
    std::string joint;         ///< the model's node to follow
    float range = 60;          ///< m from the main camera

    /// Puts this object on the joint as the model is posed now, and moves its colliders along.
    void follow();

private:
    void onEnable() override;
    void start() override;
    void onDisable() override;

    int m_node = -1;
    std::vector<Collider*> m_colliders;
};

}  // namespace hunt
