#include "platform/render/quality.h"

#include <algorithm>

namespace hunt {

const QualityLevel& qualityLevel(int level) {
    // Each step up costs more fill: larger shadow maps, softer edges, a farther horizon.
    static const QualityLevel kLevels[kQualityLevels] = {
        {"Fastest", 0, 0, 0, 0.25f, false, 0, 0.625f, 3},
        {"Fast", 0, 0, 0, 0.4f, true, 0, 1, 5},
        {"Simple", 30, 1024, 1, 0.55f, true, 1, 1, 5},
        {"Good", 50, 2048, 4, 0.7f, true, 1, 1, 5},
        {"Beautiful", 80, 2048, 9, 0.85f, true, 2, 1, 5},
        {"Fantastic", 120, 2048, 9, 1.0f, true, 3, 1, 5},
    };
    return kLevels[std::clamp(level, 0, kQualityLevels - 1)];
}

}  // namespace hunt
