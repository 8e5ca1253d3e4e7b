#pragma once
// What the hunt gains when one of the shooter package's characters dies: the
// level's creature count drops at once (the next recount of "Flesh" confirms
// it) and the wallet receives the bounty. The package then removes the body.
// Only the hunt's creatures (tagged "Flesh") count and pay: an allied ranger
// shot by the player is no kill of the hunt.
namespace hunt {

class CharacterDamage;

inline constexpr int kNpcBounty = 300;  ///< coins per dead NPC

/// Installed as the package's character-death step; runs once per death.
void npcDied(CharacterDamage& dying);

}  // namespace hunt
