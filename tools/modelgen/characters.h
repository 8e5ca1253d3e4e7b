#pragma once
// People: the hunter the player plays in third person, rigged with idle, walk and run clips.
#include "gen_model.h"

namespace modelgen {

/// A hunter 1.8 m tall facing +Z, feet at the origin: field jacket, trousers, boots, a brimmed
/// hat and a rifle slung on the back.
GenModel makeHunter();

}  // namespace modelgen
