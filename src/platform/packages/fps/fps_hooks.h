#pragma once
// Where the shooter package hands over to the game that uses it. The game
// installs its steps from its register.cpp; the package never includes a game
// header. Both hooks are process-wide, like the package's own settings.
namespace hunt {

class GameObject;
class CharacterDamage;

namespace fps {

/// The game's step for a bullet that hits an object on the default layer (0).
using DefaultLayerHit = void (*)(GameObject& hit);
void setDefaultLayerHit(DefaultLayerHit step);
DefaultLayerHit defaultLayerHit();

/// The game's step when a character-damage component's hit points run out, before the package's own.
using CharacterDeath = void (*)(CharacterDamage& dying);
void setCharacterDeath(CharacterDeath step);
CharacterDeath characterDeath();

/// The game's answer to "is the fight on?" (a hunt that is paused or over says no). While it says
/// no, the player takes no damage and the weapons do not fire, so a pause never changes an outcome.
/// Without a gate the fight is always on.
using PlayGate = bool (*)();
void setPlayGate(PlayGate gate);
bool fightOn();

/// Layers whose objects take the package's own damage: its non-player characters and layer 1.
inline constexpr int kNpcLayer = 13;
inline constexpr int kDamageLayer = 1;

}  // namespace fps
}  // namespace hunt
