#pragma once
// Which of the terrain's five ground layers lies at a point, by the same rules of height and
// slope the renderer paints them with (without the painted noise at the layers' edges), so
// what a foot meets sounds like what the player sees.
#include "platform/object/value_type.h"

namespace hunt {

class Terrain;

enum class GroundKind { Sand, Grass, Dirt, Rock, Snow };
const EnumInfo& enumInfoOf(GroundKind);

/// The ground layer at world (x, z) of `terrain`: sand below its grass height, grass above,
/// dirt in its seeded patches, rock on slopes, snow on flat ground above its snow height.
GroundKind groundKindAt(const Terrain& terrain, float x, float z);

}  // namespace hunt
