#pragma once
// Draws a model: its rigid meshes where its nodes place them and its skinned
// meshes bent by their joints, posed by the skeletal clips of the Animation
// on this object or the nearest one above it (the rest pose when there is none).
#include "platform/anim/skeleton_pose.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/render/model.h"
#include "platform/render/render_types.h"

namespace hunt {

template <class T> class Reflect;
class Animation;

class ModelRenderer : public Behaviour {
public:
    static void reflect(Reflect<ModelRenderer>& r);

    Model* model = nullptr;
    Material* material = nullptr;  ///< multiplies the model's own colours; none keeps them
    ShadowMode shadows = ShadowMode::On;
    Ref<Animation> animation;      ///< what poses the model; empty: found on this object or above at first use
    float lodBias = 1;             ///< > 1 keeps the finer levels of detail farther away

    /// The pose for this frame, evaluated on first use in a frame.
    const SkeletonPose& pose();
    /// The level of detail for a model that fills `screenFraction` of the view's height (0..1).
    int lodFor(float screenFraction) const;

private:
    void awake() override;

    SkeletonPose m_pose;
    int64_t m_poseFrame = -1;
    bool m_searched = false;
};

void registerModelTypes();

}  // namespace hunt
