#pragma once
// Reads glTF 2.0 models through assimp. Only the resource cache and tools call it.
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/render/model.h"

namespace hunt {

/// A file that is not a usable model; what() says why (without the file name).
struct ModelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The model in `file` (.glb or .gltf). Throws ModelError on a fault.
std::unique_ptr<Model> loadModelFile(const std::filesystem::path& file);

}  // namespace hunt
