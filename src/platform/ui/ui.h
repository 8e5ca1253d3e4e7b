#pragma once
// UI elements as data, laid out in canvas reference pixels. The window draws
// them and hit-tests the pointer; headless the scenario runner clicks buttons.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/value_type.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_theme.h"

namespace hunt {

template <class T> class Reflect;

struct PointerEvent {
    Vec2 position{0, 0};  ///< px, origin bottom left
    Vec2 delta{0, 0};     ///< px since the last event
    Vec2 pressPosition{0, 0};
};

class Canvas : public Behaviour {
public:
    static void reflect(Reflect<Canvas>& r);
    Vec2 referenceResolution{1280, 720};  ///< px the layout is authored in
    int sortingOrder = 0;                 ///< canvases draw in increasing order (ties: creation order)
    /// How the canvas scales to a screen of another shape: 0 follows the width, 1 the height,
    /// in between a blend (in log space, so doubling both sides always doubles the scale).
    float matchWidthOrHeight = 0.5f;
};

/// Rectangle relative to the parent's: anchors (0..1) plus a pixel offset and size.
class RectTransform : public Component {
public:
    static void reflect(Reflect<RectTransform>& r);
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  ///< px from the anchors' reference point to the pivot
    Vec2 sizeDelta{100, 100};     ///< px added to the anchors' span
    Vec2 pivot{0.5f, 0.5f};
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
const EnumInfo& enumInfoOf(TextAnchor);

/// A text in the current language. `text` is the English; the string tables give the rest,
/// found by `key`, or by the English itself when the text names no key.
class Text : public Behaviour {
public:
    static void reflect(Reflect<Text>& r);
    std::string text;   ///< the English
    std::string key;    ///< the table key; empty: `text` is its own key
    bool localized = true;  ///< false: shown as written in every language (a language's own name)
    int fontSize = 14;  ///< px
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool raycastTarget = true;  ///< false: a press passes through to what lies below (a notice over a button)

    /// What the player reads: the current language's text, its placeholders filled. Recomputed
    /// only when the text, its key or the language changed, so a steady frame allocates nothing.
    const std::string& shown() const;
    /// For a text code composes: `pattern` is the table key, with {0}, {1}… where `args` go (an
    /// argument that is itself a table key is translated too); `text` becomes the English.
    void setFormatted(std::string_view pattern, std::vector<std::string> args);

private:
    std::vector<std::string> m_args;
    mutable std::string m_shown;
    mutable std::string m_shownFor;  // the `text` and `key` that m_shown was made from
    mutable std::string m_shownKey;
    mutable uint32_t m_shownGeneration = 0;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
const EnumInfo& enumInfoOf(ImageType);
/// How a filled image grows with its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial360 };
const EnumInfo& enumInfoOf(FillMethod);

class Image : public Behaviour {
public:
    static void reflect(Reflect<Image>& r);
    Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    ImageType imageType = ImageType::Simple;
    float fillAmount = 1;  ///< 0..1 of a filled image drawn
    FillMethod fillMethod = FillMethod::Horizontal;  ///< bars are the common filled image
    int fillOrigin = 0;    ///< 0: fills from the left (bottom, top for radial), 1: from the right (top)
    bool raycastTarget = true;
    /// Drawn before everything else on its canvas: a veil over the 3D view that leaves the canvas's
    /// other elements clear. It still takes the pointer where it stands in the hierarchy.
    bool underlay = false;
    UiIcon icon = UiIcon::None;  ///< a drawn icon in the rect, in the image's colour, instead of the plain rect
    /// Sets the rect size to the sprite's pixel size.
    void setNativeSize();
};

class Button : public Behaviour {
public:
    static void reflect(Reflect<Button>& r);
    std::vector<OpBinding> onClick;
    /// Run instead when a click is refused because the button is not interactable: a locked
    /// entry can say why and where to unlock it.
    std::vector<OpBinding> onRefused;
    bool interactable = true;

    /// A listener added at run time; runs after the bound operations.
    void addListener(std::function<void()> f) { m_listeners.push_back(std::move(f)); }
    void removeAllListeners() { m_listeners.clear(); }
    /// Runs the bindings and listeners when interactable and active; returns whether it did. A
    /// refused click (active, not interactable) runs `onRefused` and returns false.
    bool click();

private:
    std::vector<std::function<void()>> m_listeners;
};

class Slider : public Behaviour {
public:
    static void reflect(Reflect<Slider>& r);
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = true;
    std::vector<OpBinding> onValueChanged;  ///< each gets the new value when its op takes a float
    void setValue(float v);
};

/// What a button tells the game that wants to answer it with a sound: the pointer came onto it,
/// it was clicked (told before its operations run, which may change the scene), or a click was
/// refused because it cannot be used.
enum class ButtonEvent { Hovered, Clicked, Refused };
using ButtonFeedback = void (*)(Button& button, ButtonEvent event);
/// Process-wide, installed by the game; none by default.
void setButtonFeedback(ButtonFeedback feedback);
/// Tells the installed feedback, if any.
void buttonFeedback(Button& button, ButtonEvent event);

/// Calls a binding's operation; logs an engine warning naming what is missing.
bool callBinding(EngineCore& engine, const OpBinding& b, const OpArg* overrideArg = nullptr);

void registerUiTypes();

}  // namespace hunt
