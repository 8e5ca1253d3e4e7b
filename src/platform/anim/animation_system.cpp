#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/joint_follower.h"
#include "platform/object/game_object.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void AnimationSystem::add(ClipSampler& s) {
    // It looks at once, like a part: an animal enabled beside the view is posed from its first frame.
    m_samplers.push_back({&s, {}});
    ++m_live;
}

void AnimationSystem::remove(ClipSampler& s) {
    auto it = std::find_if(m_samplers.begin(), m_samplers.end(), [&](const Sampler& e) { return e.sampler == &s; });
    if (it == m_samplers.end()) return;
    --m_live;
    if (m_walking) {
        // A clip event may disable another animated object mid-walk: leave a hole, close it after.
        it->sampler = nullptr;
        m_holes = true;
    } else {
        m_samplers.erase(it);
    }
}

void AnimationSystem::addFollower(JointFollower& f) {
    // It looks at once: a part enabled beside the view follows from the next pose on.
    m_followers.push_back({&f, &f.transform(), {}});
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

bool AnimationSystem::stillFar(const FarWait& w) const { return !m_newView && m_reach < w.reach && m_clock < w.time; }

void AnimationSystem::waitFar(FarWait& w, float gap, size_t i) const {
    w.reach = m_reach + gap;
    // Spread over the last quarter of the wait: a herd that went out of range together does not
    // look again all in one frame.
    w.time = m_clock + kFarLookSeconds * (0.75 + 0.25 * static_cast<double>(i % 16) / 16);
}

void AnimationSystem::afterUpdate(float dt) {
    if (m_samplers.empty() && m_followers.empty()) return;
    const GameObject* view = m_engine.findWithTag("MainCamera");
    const Vec3 centre = view ? view->transform().position() : Vec3(0);
    ++m_frame;
    // Another camera, or none, or a first one: no wait measured from the old view holds.
    m_newView = view != m_lastView;
    m_reach += glm::distance(centre, m_lastCentre) + static_cast<double>(animalSpeed) * dt;
    m_clock += dt;
    m_lastView = view;
    m_lastCentre = centre;
    if (!m_samplers.empty()) {
        m_walking = true;
        // Samplers that join during the walk (an event instantiating an animal) start next frame.
        const size_t n = m_samplers.size();
        for (size_t i = 0; i < n; ++i) {
            ClipSampler* s = m_samplers[i].sampler;
            if (!s) continue;
            // On its own beat an object is posed wherever it stands; only between beats does its
            // distance decide, and a far one's distance is measured only once it could be near.
            bool pose = true;
            if (view && (m_frame + i) % kFarPoseFrames != 0) {
                if (stillFar(m_samplers[i].far)) {
                    pose = false;
                } else {
                    const float gap = glm::distance(s->samplerPosition(), centre) - poseDetailRange;
                    pose = gap <= 0;
                    if (!pose) waitFar(m_samplers[i].far, gap, i);
                }
            }
            s->sample(dt, pose);
        }
        m_walking = false;
        if (m_holes) {
            std::erase_if(m_samplers, [](const Sampler& e) { return !e.sampler; });
            m_holes = false;
        }
    }
    placeFollowers(view, centre);
}

void AnimationSystem::placeFollowers(const GameObject* view, Vec3 centre) {
    if (m_followers.empty()) return;
    m_placing = true;
    const size_t n = m_followers.size();
    for (size_t i = 0; i < n; ++i) {
        const Follower& f = m_followers[i];
        if (!f.part || stillFar(f.far)) continue;
        JointFollower* part = f.part;
        if (view) {
            const float gap = glm::distance(f.place->position(), centre) - part->range;
            if (gap > 0) {
                waitFar(m_followers[i].far, gap, i);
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
