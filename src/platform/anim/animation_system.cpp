#include "platform/anim/animation_system.h"

#include <algorithm>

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
    m_walking = true;
    // Samplers that join during the walk (an event instantiating an animal) start next frame.
    const size_t n = m_samplers.size();
    for (size_t i = 0; i < n; ++i)
        if (ClipSampler* s = m_samplers[i]) s->sample(dt);
    m_walking = false;
    if (m_holes) {
        std::erase(m_samplers, nullptr);
        m_holes = false;
    }
}

}  // namespace hunt
