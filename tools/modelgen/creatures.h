#pragma once
// The animals: rigs, skinned bodies and their idle, walk, run, attack and die clips.
#include "gen_model.h"

namespace modelgen {

/// A deer facing +Z, 1.6 m at the head; a stag carries antlers.
GenModel makeDeer(bool stag);
/// A two-legged dinosaur facing +Z: `scale` 1 is a raptor about 1.6 m tall; `bigHead` gives the heavy skull of a large predator.
GenModel makeDinosaur(float scale, bool bigHead);

}  // namespace modelgen
