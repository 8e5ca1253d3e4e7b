#include "platform/render/quality.h"

#include <algorithm>

namespace hunt {

const QualityLevel& qualityLevel(int level) {
    // Each step up costs more fill: larger shadow maps, softer edges, a farther horizon.
    static const QualityLevel kLevels[kQualityLevels] = {
        {"Fastest", 0, 0, 0, 0.25f, false},
        {"Fast", 0, 0, 0, 0.4f, true},
        {"Simple", 30, 1024, 1, 0.55f, true},
        {"Good", 50, 2048, 4, 0.7f, true},
        {"Beautiful", 80, 2048, 9, 0.85f, true},
        {"Fantastic", 120, 4096, 9, 1.0f, true},
    };
    return kLevels[std::clamp(level, 0, kQualityLevels - 1)];
}

}  // namespace hunt
