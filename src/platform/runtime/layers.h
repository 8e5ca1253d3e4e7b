#pragma once
#include <array>
#include <string>
#include <string_view>

namespace hunt {

/// Names of the 32 layers; the engine's defaults plus those a scene file adds.
class Layers {
public:
    Layers() { reset(); }
    void reset() {
        m_names = {};
        m_names[0] = "Default";
        m_names[1] = "TransparentFX";
        m_names[2] = "Ignore Raycast";
        m_names[4] = "Water";
        m_names[5] = "UI";
    }
    /// Layer index of `name`, or -1.
    int nameToLayer(std::string_view name) const {
        for (int i = 0; i < 32; ++i)
            if (!m_names[i].empty() && m_names[i] == name) return i;
        return -1;
    }
    const std::string& layerToName(int layer) const {
        static const std::string none;
        return layer >= 0 && layer < 32 ? m_names[layer] : none;
    }
    void set(int layer, std::string name) {
        if (layer >= 0 && layer < 32) m_names[layer] = std::move(name);
    }

private:
    std::array<std::string, 32> m_names;
};

}  // namespace hunt
