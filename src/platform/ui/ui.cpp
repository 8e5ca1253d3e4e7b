/*
 * Holds the behaviour behind the UI components: their reflected fields, the text a player reads,
 * and what a click or a slider change sets off. Text::shown works out the translation on demand
 * and caches it. Button::click and Slider::setValue both hand their bindings to callBinding, which
 * finds the component and operation by name at the moment of the call. Button events also go to a
 * single process-wide feedback function. registerUiTypes gives the types the names they are known
 * by.
 */
#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/localization/localization.h"
#include "platform/runtime/engine_core.h"
#include "platform/ui/banner_safe_area.h"
#include "platform/ui/scroll_rect.h"

namespace hunt {

const EnumInfo& enumInfoOf(TextAnchor) {
    static const EnumInfo e{"TextAnchor", {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"}};
    return e;
}
const EnumInfo& enumInfoOf(ImageType) {
    static const EnumInfo e{"ImageType", {"Simple", "Sliced", "Tiled", "Filled"}};
    return e;
}

const EnumInfo& enumInfoOf(FillMethod) {
    static const EnumInfo e{"FillMethod", {"Horizontal", "Vertical", "Radial360"}};
    return e;
}

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field("referenceResolution", &Canvas::referenceResolution).field("sortingOrder", &Canvas::sortingOrder);
    r.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void RectTransform::reflect(Reflect<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin).field("anchorMax", &RectTransform::anchorMax);
    r.field("anchoredPosition", &RectTransform::anchoredPosition).field("sizeDelta", &RectTransform::sizeDelta);
    r.field("pivot", &RectTransform::pivot);
}

void Text::reflect(Reflect<Text>& r) {
    r.field("text", &Text::text).field("key", &Text::key).field("localized", &Text::localized);
    r.field("fontSize", &Text::fontSize).field("color", &Text::color);
    r.field("alignment", &Text::alignment).field("raycastTarget", &Text::raycastTarget);
}

namespace {
/// Whether `s` shows the number 1 on its own ("1 coins", not "10" or "1.5"): the one count for
/// which English says something else than its table key. Other English texts skip the table, so a
/// countdown that changes every frame costs nothing.
bool hasLoneOne(std::string_view s) {
    // The bounds check also covers the start of the string: for i = 1, i - 2 wraps round to a huge
    // index and counts as no digit.
    auto digit = [&](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    auto separator = [&](size_t i) { return i < s.size() && (s[i] == '.' || s[i] == ',' || s[i] == ':'); };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '1') continue;
        const bool before = i > 0 && (digit(i - 1) || (separator(i - 1) && digit(i - 2)));
        // A separator joins numbers only when a digit follows it, so "1.5" is rejected while the 1
        // in "Level 1." stands alone.
        const bool after = digit(i + 1) || (separator(i + 1) && digit(i + 2));
        if (!before && !after) return true;
    }
    return false;
}
}  // namespace

// Tries the cheap exits first, then the cache, then the tables: by key, by the text itself, and
// last by the text's shape with its numbers taken out. The reference returned points at `text` or
// at the cached string, so it should not be kept across a change of either.
const std::string& Text::shown() const {
    if (!localized || (key.empty() && m_args.empty() && !localization::needsTranslation(text))) return text;
    auto* l = core().findService<localization::Localization>();
    // English with no key of its own: the text is its own entry, unless it counts ("1 coin").
    if (!l || (l->language() == 0 && key.empty() && m_args.empty() && !hasLoneOne(text))) return text;
    // m_args is not compared here; setFormatted resets the generation when the arguments change.
    if (m_shownGeneration == l->generation() && m_shownFor == text && m_shownKey == key) return m_shown;
    m_shownGeneration = l->generation();
    m_shownFor = text;
    m_shownKey = key;
    // A working copy: arguments are translated in place below, while m_args must keep the English
    // for the next language.
    std::vector<std::string> args = m_args;
    const std::string* found = nullptr;
    if (!key.empty()) {
        found = l->lookup(key, args);
    } else if (l->has(text)) {
        found = l->lookup(text, args);
    } else if (l->language() == 0) {
        // English composed from numbers: only a counted shape changes it, and it never warns.
        const std::string shape = localization::shapeOf(text, args);
        // "1 coins" has the shape "{0} coins" with the argument "1"; if that shape has plural
        // forms, pick chooses the one for the count, such as "1 coin". With no such entry the text
        // stays as written.
        const localization::Plural* p = l->plural(0, shape);
        found = p ? &p->pick(0, args) : nullptr;
    } else {
        // A text composed from numbers is found by its shape ("Loading 40%" by "Loading {0}%").
        const std::string shape = localization::shapeOf(text, args);
        found = l->lookup(shape, args);
    }
    // Arguments are translated only after the pattern is found, so the form is picked from the
    // original values. An argument without an entry is filled in unchanged.
    for (std::string& a : args)
        if (localization::needsTranslation(a))
            if (const std::string* t = l->lookup(a, false)) a = *t;
    m_shown = found ? localization::fill(*found, args) : text;
    return m_shown;
}

// The pattern "Wave {0}" with the argument "3" sets key to "Wave {0}" and text to "Wave 3". A
// caller may repeat the same call every frame, since an unchanged pattern and arguments return
// before anything is rebuilt.
void Text::setFormatted(std::string_view pattern, std::vector<std::string> args) {
    if (key == pattern && m_args == args) return;
    key = pattern;
    text = localization::fill(pattern, args);
    // Moved only after fill has read the arguments.
    m_args = std::move(args);
    m_shownGeneration = 0;
}

void Image::reflect(Reflect<Image>& r) {
    r.field("sprite", &Image::sprite).field("color", &Image::color).field("imageType", &Image::imageType);
    r.field("fillAmount", &Image::fillAmount).field("fillMethod", &Image::fillMethod).field("fillOrigin", &Image::fillOrigin);
    r.field("raycastTarget", &Image::raycastTarget).field("icon", &Image::icon).field("underlay", &Image::underlay);
}

void Image::setNativeSize() {
    if (!sprite) return;
    // sizeDelta is added to the span of the anchors, so the rectangle matches the sprite exactly
    // when both anchors coincide. Without a sprite or a RectTransform nothing changes.
    if (auto* rt = getComponent<RectTransform>()) rt->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void Button::reflect(Reflect<Button>& r) {
    // Listeners added at run time are not among the reflected fields; only the bindings are.
    r.field("onClick", &Button::onClick).field("interactable", &Button::interactable);
    r.field("onRefused", &Button::onRefused);
}

// Returns true only when the operation was called. A missing target, type, component or operation
// gives a warning and false, and the callers here go on with their next binding. A non-null
// overrideArg replaces the argument stored in the binding.
bool callBinding(EngineCore& engine, const OpBinding& b, const OpArg* overrideArg) {
    GameObject* target = b.target.get();
    if (!target) {
        engine.log().engineWarning("binding {}.{}: target object is gone", b.component, b.op);
        return false;
    }
    const TypeInfo* type = TypeRegistry::instance().find(b.component);
    Component* c = type ? target->getComponent(*type) : nullptr;
    const OpInfo* op = type ? type->op(b.op) : nullptr;
    if (!c || !op) {
        engine.log().engineWarning("binding on {}: no {}.{}", target->name, b.component, b.op);
        return false;
    }
    op->call(c, overrideArg ? *overrideArg : b.arg);
    return true;
}

namespace {
// One plain function pointer for all buttons: installing another replaces it, and null turns the
// feedback off.
ButtonFeedback g_buttonFeedback = nullptr;
}  // namespace

void setButtonFeedback(ButtonFeedback feedback) { g_buttonFeedback = feedback; }

void buttonFeedback(Button& button, ButtonEvent event) {
    if (g_buttonFeedback) g_buttonFeedback(button, event);
}

// An inactive button does nothing at all, not even feedback. For an active one the feedback comes
// before any operation, while the button is sure to exist.
bool Button::click() {
    if (!isActiveAndEnabled()) return false;
    if (!interactable) {
        buttonFeedback(*this, ButtonEvent::Refused);
        const std::vector<OpBinding> bindings = onRefused;
        for (const OpBinding& b : bindings) callBinding(core(), b);
        return false;
    }
    buttonFeedback(*this, ButtonEvent::Clicked);
    // Copies: an operation may reload the scene or change this button's bindings.
    const std::vector<OpBinding> bindings = onClick;
    // Copied for the same reason, so a listener added or removed during the click counts from the
    // next one.
    const auto listeners = m_listeners;
    // Fetched before the first operation, so that the loop does not have to ask this button for it
    // after a scene reload.
    EngineCore& e = core();
    for (const OpBinding& b : bindings) callBinding(e, b);
    for (const auto& f : listeners) f();
    return true;
}

void Slider::reflect(Reflect<Slider>& r) {
    r.field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue).field("value", &Slider::value);
    r.field("interactable", &Slider::interactable).field("onValueChanged", &Slider::onValueChanged);
}

// Needs minValue <= maxValue, as std::clamp does. interactable is not consulted, so code can move
// a slider the player cannot.
void Slider::setValue(float v) {
    v = std::clamp(v, minValue, maxValue);
    // Compared after clamping: at value 1 in a range of 0 to 1, setting 1.2 fires nothing. It also
    // ends the loop when an operation sets the same value back.
    if (v == value) return;
    // Stored before the bindings run, so an operation that reads the slider sees the new value.
    value = v;
    const OpArg arg = v;
    const std::vector<OpBinding> bindings = onValueChanged;
    for (const OpBinding& b : bindings) callBinding(core(), b, &arg);
}

// Bindings refer to components by such names, so renaming one here means changing the bindings
// that use it, or callBinding no longer finds the type.
void registerUiTypes() {
    registerType<Canvas>("Canvas");
    registerType<RectTransform>("RectTransform");
    registerType<Text>("Text");
    registerType<Image>("Image");
    registerType<Button>("Button");
    registerType<Slider>("Slider");
    registerType<ScrollRect>("ScrollRect");
    registerType<BannerSafeArea>("BannerSafeArea");
}

}  // namespace hunt
