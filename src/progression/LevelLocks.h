#pragma once
// What the six level-select screens share: the lock display of their level grid and the
// consistency check of its two arrays. Level 1 is never in the arrays: element k is level k + 2.
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/ref.h"

namespace hunt {

class Engine;
class GameObject;

/// Level k + 2 shows its unlocked button exactly when the key prefix + (k + 2) holds 1; any other
/// value, or none, shows its locked look. Makes no heap allocation (the keys are short).
void showLevelLocks(Engine& engine, std::string_view prefix, const std::vector<Ref<GameObject>>& levelsNo,
                    const std::vector<Ref<GameObject>>& levelLocked);

/// "" when every unlocked button has a locked look, else what is wrong.
std::string checkLevelLocks(const std::vector<Ref<GameObject>>& levelsNo, const std::vector<Ref<GameObject>>& levelLocked);

/// Activates or deactivates the object when it is set and not already so.
void setActiveIfSet(const Ref<GameObject>& object, bool on);

}  // namespace hunt
