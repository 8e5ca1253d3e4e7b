// The models the generator ships, read back through the engine's loader: every one has coarser
// levels of detail step by step and faces turned outward, and the legs of animals and people really step.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/skeleton_pose.h"
#include "platform/render/model.h"
#include "platform/render/model_loader.h"

namespace hunt {
namespace {

namespace fs = std::filesystem;

fs::path modelsDir() { return fs::path(HUNT_CONTENT_DIR) / "assets/models"; }

TEST(ShippedModels, EveryModelHasCoarserLevelsOfDetailAndOutwardFaces) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(modelsDir())) {
        if (entry.path().extension() != ".glb") continue;
        ++count;
        SCOPED_TRACE(entry.path().filename().string());
        const std::unique_ptr<Model> m = loadModelFile(entry.path());
        ASSERT_GE(m->lodCount, 2);
        ASSERT_LE(m->lodCount, 3);
        std::vector<size_t> triangles(static_cast<size_t>(m->lodCount), 0);
        size_t outward = 0, total = 0;
        for (const ModelMesh& mesh : m->meshes) {
            triangles[static_cast<size_t>(mesh.lod)] += mesh.triangleCount();
            if (mesh.lod != 0) continue;
            for (size_t t = 0; t < mesh.indices.size(); t += 3) {
                const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
                const Vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
                EXPECT_GT(glm::length(face), 0) << "a triangle with no area, mesh " << mesh.name;
                outward += glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) > 0;
                ++total;
            }
        }
        for (size_t l = 1; l < triangles.size(); ++l) EXPECT_LT(triangles[l], triangles[l - 1] * 3 / 4) << "level " << l;
        // Smooth normals round a sharp tip may disagree with a sliver or two; nothing more.
        EXPECT_GE(static_cast<double>(outward), 0.98 * static_cast<double>(total));
    }
    EXPECT_GE(count, 35);
}

struct Animal {
    const char* file;    // under models/
    const char* attack;  // the clip of its attack
    const char* foot;   // a node at the tip of the left hind leg
    const char* other;  // the same on the right
    float height;       // m, roughly at the hips
};

TEST(ShippedModels, LegsStepWhenTheyMoveAndStandStillAtIdle) {
    const std::vector<Animal> animals = {{"animals/stag", "attack", "HindHoofL", "HindHoofR", 1.0f},
                                         {"animals/doe", "attack", "FrontHoofL", "FrontHoofR", 1.0f},
                                         {"animals/raptor", "attack", "ToeEndL", "ToeEndR", 1.0f},
                                         {"animals/tyrant", "attack", "ToeEndL", "ToeEndR", 1.9f},
                                         {"characters/ranger", "shoot", "ToeEndL", "ToeEndR", 1.0f}};
    for (const Animal& a : animals) {
        SCOPED_TRACE(a.file);
        const std::unique_ptr<Model> m = loadModelFile(modelsDir() / (std::string(a.file) + ".glb"));
        for (const char* clip : {"idle", "walk", "run", a.attack, "die"}) ASSERT_NE(m->findAnimation(clip), nullptr) << clip;
        const int foot = m->findNode(a.foot), other = m->findNode(a.other), hips = m->findNode("Hips");
        ASSERT_GE(foot, 0);
        ASSERT_GE(other, 0);
        ASSERT_GE(hips, 0);
        SkeletonPose pose;
        pose.bind(*m);
        auto at = [&](int node) { return Vec3(pose.globals()[static_cast<size_t>(node)][3]); };
        for (const char* clip : {"walk", "run", "idle"}) {
            const ModelAnimation& anim = *m->findAnimation(clip);
            float zMin = 1e9f, zMax = -1e9f, yMin = 1e9f, yMax = -1e9f, apart = 0;
            for (int i = 0; i < 24; ++i) {
                pose.sample(anim, anim.duration * static_cast<float>(i) / 24.0f);
                const Vec3 f = at(foot);
                zMin = std::min(zMin, f.z), zMax = std::max(zMax, f.z);
                yMin = std::min(yMin, f.y), yMax = std::max(yMax, f.y);
                apart = std::max(apart, std::abs(f.z - at(other).z));
            }
            if (std::string(clip) == "idle") {
                EXPECT_LT(zMax - zMin, 0.02f * a.height) << clip;
                continue;
            }
            // A stride forward and back, the foot lifted off the ground, the two feet out of step.
            EXPECT_GT(zMax - zMin, 0.2f * a.height) << clip;
            EXPECT_GT(yMax - yMin, 0.04f * a.height) << clip;
            EXPECT_GT(apart, 0.1f * a.height) << clip;
        }
        // Dying, it ends on the ground.
        const ModelAnimation& die = *m->findAnimation("die");
        pose.sample(die, 0);
        const float standing = at(hips).y;
        pose.sample(die, die.duration);
        EXPECT_LT(at(hips).y, 0.5f * standing);
    }
}

TEST(ShippedModels, TheRangerShouldersHisRifleLevelToShoot) {
    const std::unique_ptr<Model> m = loadModelFile(modelsDir() / "characters/ranger.glb");
    const int wrist = m->findNode("WristR"), shoulder = m->findNode("ShoulderR");
    ASSERT_GE(wrist, 0);
    ASSERT_GE(shoulder, 0);
    SkeletonPose pose;
    pose.bind(*m);
    // The rifle hangs from the right wrist and points along the model's +Z at rest.
    auto muzzle = [&] { return glm::normalize(Vec3(pose.globals()[static_cast<size_t>(wrist)] * glm::vec4(0, 0, 1, 0))); };
    auto height = [&](int node) { return pose.globals()[static_cast<size_t>(node)][3].y; };
    pose.sample(*m->findAnimation("idle"), 0);
    const float ready = height(wrist);
    EXPECT_GT(muzzle().z, 0.9f) << "held ready, pointing ahead";
    const ModelAnimation& shoot = *m->findAnimation("shoot");
    pose.sample(shoot, shoot.duration * 0.9f);  // settled between two rounds
    EXPECT_GT(height(wrist), ready + 0.2f) << "raised from the chest";
    EXPECT_GT(height(wrist), height(shoulder) - 0.15f) << "to the shoulder";
    EXPECT_GT(muzzle().z, 0.95f) << "and level";
}

}  // namespace
}  // namespace hunt
