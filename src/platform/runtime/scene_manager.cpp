#include "platform/runtime/scene_manager.h"

#include <algorithm>

namespace hunt {

int SceneManager::buildIndexOf(const std::string& name) const {
    auto it = std::find(m_build.begin(), m_build.end(), name);
    return it == m_build.end() ? -1 : static_cast<int>(it - m_build.begin());
}

float SceneManager::loadProgress(double realNow, double asyncSeconds) const {
    if (!m_pending || !m_pending->async || asyncSeconds <= 0) return 1.0f;
    return static_cast<float>(std::clamp((realNow - m_pending->requestedAt) / asyncSeconds, 0.0, 1.0));
}

}  // namespace hunt
