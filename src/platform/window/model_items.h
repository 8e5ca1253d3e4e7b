#pragma once
// Models as the scene renderer's draw items: each enabled ModelRenderer gives one item per mesh
// of the level of detail the main camera sees it at, skinned meshes with their joint matrices.
#include <vector>

#include <epoxy/gl.h>

namespace hunt {

class Camera;
class Engine;
class MeshCache;
class ModelMeshes;
class ModelRenderer;
struct RenderItem;

/// Appends the models' items to `items`; `cameras` are this frame's, the main one picks the detail.
/// `found` is the caller's list for the find, kept between frames.
void collectModels(Engine& engine, const std::vector<Camera*>& cameras, ModelMeshes& models, std::vector<RenderItem>& items,
                   std::vector<ModelRenderer*>& found);
/// Binds an item's vertex array and joints (to `boneCount`/`bones` of the program in use); its index count.
GLsizei bindRenderItem(const RenderItem& it, const MeshCache& meshes, GLint boneCount, GLint bones);

}  // namespace hunt
