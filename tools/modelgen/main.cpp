// hunt_modelgen OUT_DIR: writes every model the game ships as binary glTF into OUT_DIR
// (animals, the hunter and the ranger, weapons, plants, rocks). The same build writes the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "characters.h"
#include "creatures.h"
#include "gltf_writer.h"
#include "props.h"

// Builds the shipped models one after another and writes each as a .glb file under the directory
// given on the command line. The subdirectories are created first because the output paths point
// into them. Deer, dinosaurs and people come from calls with fixed arguments, while weapons,
// plants and rocks come from loops over names and seeds. A wrong argument count returns 2; an
// exception ends the run with a message and 1, leaving the files already written in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hunt_modelgen OUT_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    using namespace modelgen;
    const fs::path out = argv[1];
    try {
        for (const char* sub : {"animals", "characters", "weapons", "plants", "rocks"}) fs::create_directories(out / sub);
        writeGlb(makeDeer(true), out / "animals/stag.glb");
        writeGlb(makeDeer(false), out / "animals/doe.glb");
        writeGlb(makeDinosaur(1.0f, false), out / "animals/raptor.glb");
        writeGlb(makeDinosaur(1.9f, true), out / "animals/tyrant.glb");
        writeGlb(makeHunter(), out / "characters/hunter.glb");
        writeGlb(makeRanger(), out / "characters/ranger.glb");
        // The name is both the kind passed to makeWeapon and the file name, so it must match a
        // kind there exactly, or the exception stops the run.
        for (const char* w : {"HuntingRifle", "ScopedRifle", "SniperRifle", "LeverCarbine", "AssaultRifle", "Smg", "HeavyMachineGun", "PumpShotgun",
                              "DoubleBarrel", "Pistol", "MagnumRevolver", "Longbow", "Crossbow", "ThrowingSpear", "Knife", "WarAxe"})
            writeGlb(makeWeapon(w), out / "weapons" / (std::string(w) + ".glb"));
        for (const char* p : {"tree", "shrub", "cactus", "palm", "fern", "conifer"})
            for (uint32_t v = 1; v <= 2; ++v) writeGlb(makePlant(p, v), out / "plants" / (std::string(p) + std::to_string(v) + ".glb"));
        for (uint32_t v = 1; v <= 3; ++v) writeGlb(makeRock(v), out / "rocks" / ("rock" + std::to_string(v) + ".glb"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hunt_modelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
