#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void AnimationSystem::add(ClipSampler& s) {
    m_samplers.push_back(&s);
    ++m_live;
}

void AnimationSystem::remove(ClipSampler& s) {
    auto it = std::find(m_samplers.begin(), m_samplers.end(), &s);
    if (it == m_samplers.end()) return;
    --m_live;
    if (m_walking) {
        // A clip event may disable another animated object mid-walk: leave a hole, close it after.
        *it = nullptr;
        m_holes = true;
    } else {
        m_samplers.erase(it);
    }
}

void AnimationSystem::afterUpdate(float dt) {
    if (m_samplers.empty()) return;
    m_walking = true;
    // Samplers that join during the walk (an event instantiating an animal) start next frame.
    const size_t n = m_samplers.size();
    const GameObject* view = m_engine.findWithTag("MainCamera");
    const Vec3 centre = view ? view->transform().position() : Vec3(0);
    const float farSq = poseDetailRange * poseDetailRange;
    ++m_frame;
    for (size_t i = 0; i < n; ++i) {
        ClipSampler* s = m_samplers[i];
        if (!s) continue;
        bool pose = true;
        if (view) {
            const Vec3 d = s->samplerPosition() - centre;
            if (glm::dot(d, d) > farSq) pose = (m_frame + i) % kFarPoseFrames == 0;
        }
        s->sample(dt, pose);
    }
    m_walking = false;
    if (m_holes) {
        std::erase(m_samplers, nullptr);
        m_holes = false;
    }
}

}  // namespace hunt
