#pragma once
// Rigid models: the weapons (held at the grip, barrel along +Z) and the plants
// and rocks of the desert, jungle and mountain (standing on the origin).
#include <string>

#include "gen_model.h"

namespace modelgen {

/// One of the hunter's weapons by its template name ("HuntingRifle", "Longbow", "WarAxe", ...).
GenModel makeWeapon(const std::string& kind);
/// "tree", "shrub", "cactus", "palm", "fern" or "conifer", varied by `seed`.
GenModel makePlant(const std::string& kind, uint32_t seed);
GenModel makeRock(uint32_t seed);

}  // namespace modelgen
