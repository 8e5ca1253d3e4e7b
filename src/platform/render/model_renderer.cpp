/*
 * Supplies the pose and the level of detail for drawing a model. The pose is cached by frame
 * number, so several callers in one frame share a single evaluation.
 */
#include "platform/render/model_renderer.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/anim/joint_follower.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void ModelRenderer::reflect(Reflect<ModelRenderer>& r) {
    r.field("model", &ModelRenderer::model).field("material", &ModelRenderer::material).field("shadows", &ModelRenderer::shadows);
    r.field("animation", &ModelRenderer::animation).field("lodBias", &ModelRenderer::lodBias);
}

void ModelRenderer::awake() {
    if (model) m_pose.bind(*model);
}

const SkeletonPose& ModelRenderer::pose() {
    if (!model) return m_pose;
    // `model` is a public field and may change at any time. Resetting the frame forces a fresh
    // evaluation even if the old model was already posed this frame.
    if (m_pose.model() != model) {
        m_pose.bind(*model);
        m_poseFrame = -1;
    }
    const int64_t frame = core().time().frameCount;
    if (frame == m_poseFrame) return m_pose;
    m_poseFrame = frame;
    if (!animation && !m_searched) {
        // Set even when nothing is found, so the search up the tree is not repeated every frame;
        // an Animation added later must be assigned to `animation`.
        m_searched = true;
        if (Animation* a = gameObject().getComponentInParent<Animation>()) animation = a;
    }
    if (Animation* a = animation.get()) m_pose.evaluate(a->clipMixer());
    else m_pose.reset();
    return m_pose;
}

int ModelRenderer::lodFor(float screenFraction) const {
    if (!model || model->lodCount <= 1) return 0;
    // Each level holds about a third of the triangles of the one before: switch when its detail
    // would be smaller than a pixel or so on a 720-line screen.
    const float f = screenFraction * lodBias;
    // With a bias of 1, a fraction of 0.1 picks level 1; a bias of 3 makes it 0.3 and picks level
    // 0.
    const int lod = f > 0.25f ? 0 : f > 0.08f ? 1 : 2;
    return std::min(lod, model->lodCount - 1);
}

void registerModelTypes() {
    registerType<ModelRenderer>("ModelRenderer");
    registerType<JointFollower>("JointFollower");
}

}  // namespace hunt
