#pragma once
// Keyboard and gamepad focus of the UI's buttons and sliders. A navigation key moves the focus to
// the nearest control in its direction that the pointer could reach there (interactable, shown, not
// covered), or that a scroll view holds outside its view: the view then brings it in. The submit key
// presses the focused button; left and right move a focused slider. The focus shows as the
// control's hover look.
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/ref.h"
#include "platform/runtime/engine_service.h"
#include "platform/ui/canvas_layout.h"

namespace hunt {

class Button;
class EngineCore;
class GameObject;
class ScrollRect;
class Slider;

/// Virtual keys the window feeds (arrow keys, d-pad and left stick; Return, keypad Enter, pad A).
inline constexpr std::string_view kNavigateUp = "NavigateUp";
inline constexpr std::string_view kNavigateDown = "NavigateDown";
inline constexpr std::string_view kNavigateLeft = "NavigateLeft";
inline constexpr std::string_view kNavigateRight = "NavigateRight";
inline constexpr std::string_view kSubmit = "Submit";

/// A behaviour on a scroll view's object that brings a focused item into the view its own way (a
/// pager glides to the page that holds it). Without one the view moves its content just enough.
class FocusReveal {
public:
    virtual ~FocusReveal() = default;
    /// Brings `item`, which lies in the view's content, into the view; false leaves it to the view.
    virtual bool revealFocus(const GameObject& item) = 0;
};

/// Share of a slider's range one left or right step moves it.
inline constexpr float kSliderFocusStep = 0.05f;

class UiFocus : public EngineService {
public:
    explicit UiFocus(EngineCore& engine) : m_engine(engine) {}

    /// The focused button while it can still be pressed, else nullptr.
    Button* focused() const;
    /// The focused slider while it can still be moved, else nullptr.
    Slider* focusedSlider() const;
    /// The focused control's object, whichever kind it is, else nullptr.
    GameObject* focusedObject() const;
    /// The control a step in `direction` from `from` would focus (from nullptr: the first step's),
    /// without moving the focus or scrolling anything; nullptr when there is none.
    GameObject* neighbour(const GameObject* from, Vec2 direction);
    /// Moves the focus one step in `direction` (screen axes, y up); returns the new focus (nullptr
    /// also when it is a slider). With no focus yet, the first step takes the control nearest the
    /// top left.
    Button* move(Vec2 direction);
    /// Presses the focused button; false when there is none.
    bool submit();
    /// Puts the focus on `b` (a screen that opens with a button chosen), or nowhere.
    void focus(Button* b);
    void focus(Slider* s);
    /// Focuses the button or slider on `o`.
    void focus(GameObject* o);
    void clear();

    /// Reads the navigation and submit keys: runs with the delayed tasks, after update.
    void deliverEvents(double realNow) override;

private:
    /// Buttons the pointer could press now, with their centres in screen px.
    void collectCandidates();
    struct Candidate;
    /// The candidate a step from `from` in `direction` takes.
    const Candidate* pick(const GameObject* from, Vec2 direction);
    /// Brings an item its scroll view holds out of sight into the view.
    void reveal(ScrollRect& view, GameObject& item);

    EngineCore& m_engine;
    Ref<Button> m_focus;
    Ref<Slider> m_focusSlider;
    std::vector<UiNode> m_nodes;
    struct Candidate {
        GameObject* object;
        Button* button;      // one of button and slider is set
        Slider* slider;
        Vec2 center;
        ScrollRect* hiddenIn;  // the scroll view that holds it out of sight, if it does
    };
    std::vector<Candidate> m_candidates;
};

}  // namespace hunt
