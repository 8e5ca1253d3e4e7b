#pragma once
// Registration of the game's behaviour types, one function per game folder. The program calls
// registerGameTypes() once before it creates an engine: content (config.json's ad section, scene
// files) names these types and sections.

namespace hunt {

/// Registers every game type and the game's configuration sections. Safe to call again.
void registerGameTypes();

void registerCoreTypes();
void registerLevelsTypes();
void registerAdsTypes();
void registerProgressionTypes();

}  // namespace hunt
