#pragma once
// A short message on screen for a few seconds ("This link is not available in this version"),
// for a step that cannot be done where the player should hear why. One per scene, on its canvas.
#include <string>
#include <string_view>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Engine;
class GameObject;
class Text;

/// What a store or promotion button says when this build carries no link for it.
inline constexpr std::string_view kNoLinkNotice = "This link is not available in this version of the game";

class Notice : public Behaviour {
public:
    static void reflect(Reflect<Notice>& r);

    Ref<GameObject> box;  // shown while the message is up
    Ref<Text> label;      // the message
    float seconds = 3;    // s of real time, so a paused or slowed scene does not hold it

    /// Shows `text` on the scene's notice; false (and the caller's log line is all) when it has none.
    static bool show(Engine& engine, std::string_view text);
    /// Opens the link at `configPointer` of config.json; when this build carries none, logs it under
    /// `owner` and says so on the scene's notice, so a store or promotion button is never silent.
    static void openLink(Engine& engine, const std::string& owner, const char* configPointer);
    void Show(std::string text);

private:
    void start() override;
    void update() override;

    double m_until = -1;
};

}  // namespace hunt
