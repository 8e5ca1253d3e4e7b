#pragma once
// The recipes of every sound the game ships, by the path of its clip under content/assets/
// ("audio/weapons/HuntingRifle" renders audio/weapons/HuntingRifle.wav).
#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace synth {

struct Recipe {
    std::string path;  ///< below content/assets, without ".wav"
    bool loop = false; ///< a loop: its end runs into its start
    std::function<Sound()> render;
};

/// Every shipped sound, in a fixed order.
const std::vector<Recipe>& shippedSounds();

}  // namespace synth
