#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/joint_follower.h"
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

void AnimationSystem::addFollower(JointFollower& f) {
    // It looks at once: a part enabled beside the view follows from the next pose on.
    m_followers.push_back({&f, &f.transform(), 0, 0});
    ++m_followersLive;
}

void AnimationSystem::removeFollower(JointFollower& f) {
    auto it = std::find_if(m_followers.begin(), m_followers.end(), [&](const Follower& e) { return e.part == &f; });
    if (it == m_followers.end()) return;
    --m_followersLive;
    if (m_placing) {
        it->part = nullptr;
        m_followerHoles = true;
    } else {
        m_followers.erase(it);
    }
}

void AnimationSystem::afterUpdate(float dt) {
    if (m_samplers.empty() && m_followers.empty()) return;
    const GameObject* view = m_engine.findWithTag("MainCamera");
    const Vec3 centre = view ? view->transform().position() : Vec3(0);
    ++m_frame;
    if (!m_samplers.empty()) {
        m_walking = true;
        // Samplers that join during the walk (an event instantiating an animal) start next frame.
        const size_t n = m_samplers.size();
        const float farSq = poseDetailRange * poseDetailRange;
        for (size_t i = 0; i < n; ++i) {
            ClipSampler* s = m_samplers[i];
            if (!s) continue;
            // On its own beat an object is posed wherever it stands; only between beats does its
            // distance decide.
            bool pose = true;
            if (view && (m_frame + i) % kFarPoseFrames != 0) {
                const Vec3 d = s->samplerPosition() - centre;
                pose = glm::dot(d, d) <= farSq;
            }
            s->sample(dt, pose);
        }
        m_walking = false;
        if (m_holes) {
            std::erase(m_samplers, nullptr);
            m_holes = false;
        }
    }
    placeFollowers(view, centre, dt);
}

void AnimationSystem::placeFollowers(const GameObject* view, Vec3 centre, float dt) {
    if (m_followers.empty()) return;
    // Another camera, or none, or a first one: no wait measured from the old view holds.
    const bool newView = view != m_lastView;
    m_reach += glm::distance(centre, m_lastCentre) + static_cast<double>(animalSpeed) * dt;
    m_clock += dt;
    m_lastView = view;
    m_lastCentre = centre;
    m_placing = true;
    const size_t n = m_followers.size();
    for (size_t i = 0; i < n; ++i) {
        const Follower& f = m_followers[i];
        if (!f.part || (!newView && m_reach < f.lookAtReach && m_clock < f.lookAtTime)) continue;
        JointFollower* part = f.part;
        if (view) {
            const float gap = glm::distance(f.place->position(), centre) - part->range;
            if (gap > 0) {
                m_followers[i].lookAtReach = m_reach + gap;
                // Spread over the last quarter of the wait: a herd that went out of range together
                // does not look again all in one frame.
                m_followers[i].lookAtTime = m_clock + kFarLookSeconds * (0.75 + 0.25 * static_cast<double>(i % 16) / 16);
                continue;
            }
        }
        part->follow();
    }
    m_placing = false;
    if (m_followerHoles) {
        std::erase_if(m_followers, [](const Follower& e) { return !e.part; });
        m_followerHoles = false;
    }
}

}  // namespace hunt
