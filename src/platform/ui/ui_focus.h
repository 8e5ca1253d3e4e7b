#pragma once
// Keyboard and gamepad focus of the UI's buttons. A navigation key moves the focus to the nearest
// button in its direction that the pointer could reach there (interactable, shown, not covered);
// the submit key presses the focused button. The focus shows as the button's hover look.
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/ref.h"
#include "platform/runtime/engine_service.h"
#include "platform/ui/canvas_layout.h"

namespace hunt {

class Button;
class EngineCore;

/// Virtual keys the window feeds (arrow keys, d-pad and left stick; Return, keypad Enter, pad A).
inline constexpr std::string_view kNavigateUp = "NavigateUp";
inline constexpr std::string_view kNavigateDown = "NavigateDown";
inline constexpr std::string_view kNavigateLeft = "NavigateLeft";
inline constexpr std::string_view kNavigateRight = "NavigateRight";
inline constexpr std::string_view kSubmit = "Submit";

class UiFocus : public EngineService {
public:
    explicit UiFocus(EngineCore& engine) : m_engine(engine) {}

    /// The focused button while it can still be pressed, else nullptr.
    Button* focused() const;
    /// Moves the focus one step in `direction` (screen axes, y up); returns the new focus. With no
    /// focus yet, the first step takes the button nearest the top left.
    Button* move(Vec2 direction);
    /// Presses the focused button; false when there is none.
    bool submit();
    /// Puts the focus on `b` (a screen that opens with a button chosen), or nowhere.
    void focus(Button* b);
    void clear() { m_focus = {}; }

    /// Reads the navigation and submit keys: runs with the delayed tasks, after update.
    void deliverEvents(double realNow) override;

private:
    /// Buttons the pointer could press now, with their centres in screen px.
    void collectCandidates();
    bool reachable(const Button& b) const;

    EngineCore& m_engine;
    Ref<Button> m_focus;
    std::vector<UiNode> m_nodes;
    struct Candidate {
        Button* button;
        Vec2 center;
    };
    std::vector<Candidate> m_candidates;
};

}  // namespace hunt
