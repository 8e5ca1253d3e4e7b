#pragma once
// People: the hunter the player plays in third person (idle, walk and run clips) and the ranger
// who hunts beside him (idle, walk, run, shoot and die).
#include "gen_model.h"

namespace modelgen {

/// A hunter 1.8 m tall facing +Z, feet at the origin: field jacket, trousers, boots, a brimmed
/// hat and a rifle slung on the back.
GenModel makeHunter();
/// A ranger the hunter's size: khaki shirt with a badge, green trousers, a campaign hat, and a
/// scoped rifle held ready in both hands.
GenModel makeRanger();

}  // namespace modelgen
