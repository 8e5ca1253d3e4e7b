#pragma once
// Writes a generated model as binary glTF 2.0 (.glb). The game's left-handed
// frame is mirrored across X into glTF's right-handed one; the same bytes come
// out for the same model.
#include <filesystem>

#include "gen_model.h"

namespace modelgen {

void writeGlb(const GenModel& model, const std::filesystem::path& file);

}  // namespace modelgen
