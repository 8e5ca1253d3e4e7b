#pragma once
// Walks every screen of the main menu with the focus keys alone. On each screen every control the
// pointer could use (and every one a pager holds on its other pages) must be reachable by the
// arrows; then each is pressed, to find the screens it opens. The keys reach the game through
// `Keys::tap`, so one walk serves the keyboard headless and a pad in the window.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_focus.h"

namespace hunt::test {

class MenuWalk {
public:
    /// What the walk drives: a tap of one of the focus keys (kNavigate*, kSubmit), the frames that
    /// let a glide or a panel settle, and a fresh start of the menu.
    struct Keys {
        std::function<void(std::string_view key)> tap;
        std::function<void()> settle;
        std::function<void()> restart;
    };

    /// The back key's name in a route.
    static constexpr std::string_view kBack = "Escape";

    /// `engine` gives the engine the menu runs on (a restart may make a new one).
    MenuWalk(std::function<Engine&()> engine, Keys keys) : m_engine(std::move(engine)), m_keys(std::move(keys)) {}

    /// Walks from the screen the menu starts on.
    void run() {
        m_keys.restart();
        explore({});
    }

    /// Each screen found (by the controls it offers) and the canvas panels shown on it.
    std::map<std::string, std::set<std::string>> panelsByScreen;
    /// Every control reached and pressed, and what went wrong.
    std::set<std::string> pressed;
    std::vector<std::string> failures;

    static std::string pathOf(const GameObject& o) {
        std::string p = o.name;
        for (const Transform* t = o.transform().parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
        return p;
    }

private:
    UiFocus& focus() { return m_engine().service<UiFocus>(); }
    Vec2 screen() { return {static_cast<float>(m_engine().screen().width), static_cast<float>(m_engine().screen().height)}; }
    bool inMenu() { return !m_engine().quitRequested() && m_engine().activeScene().name == "MainMenu"; }

    static bool usable(const GameObject& o) {
        if (const Button* b = o.getComponent<Button>()) return b->interactable && b->isActiveAndEnabled();
        if (const Slider* s = o.getComponent<Slider>()) return s->interactable && s->isActiveAndEnabled();
        return false;
    }
    static bool within(const std::vector<UiNode>& nodes, int top, const GameObject& o) {
        if (top < 0) return false;
        for (const Transform* t = &nodes[static_cast<size_t>(top)].object->transform(); t; t = t->parent())
            if (&t->gameObject() == &o) return true;
        return false;
    }

    /// The controls a player could use here: those the pointer presses at their centre, and those
    /// in the content of a scroll view the pointer can reach (a pager's other pages).
    std::set<std::string> usableControls() {
        std::vector<UiNode> nodes;
        collectUiNodes(m_engine().world(), screen(), nodes);
        std::set<std::string> out;
        for (const UiNode& n : nodes) {
            if (!usable(*n.object)) continue;
            bool ok = within(nodes, hitTest(nodes, n.rect.center()), *n.object);
            if (!ok && n.object->transform().parent())
                if (ScrollRect* view = findHandlerAbove<ScrollRect>(&n.object->transform().parent()->gameObject()))
                    if (auto r = screenRectOf(view->gameObject(), screen()))
                        ok = within(nodes, hitTest(nodes, r->center()), view->gameObject());
            if (ok) out.insert(pathOf(*n.object));
        }
        return out;
    }

    std::map<std::string, GameObject*> objectsByPath() {
        std::map<std::string, GameObject*> out;
        std::vector<UiNode> nodes;
        collectUiNodes(m_engine().world(), screen(), nodes);
        for (const UiNode& n : nodes) out[pathOf(*n.object)] = n.object;
        return out;
    }

    static constexpr std::pair<std::string_view, Vec2> kArrows[] = {
        {kNavigateUp, {0, 1}}, {kNavigateDown, {0, -1}}, {kNavigateLeft, {-1, 0}}, {kNavigateRight, {1, 0}}};

    /// Every control the arrows reach from the first one, by the focus's own choice of step.
    std::set<std::string> reachable() {
        std::set<std::string> seen;
        GameObject* first = focus().neighbour(nullptr, {0, -1});
        if (!first) return seen;
        std::vector<GameObject*> todo{first};
        seen.insert(pathOf(*first));
        while (!todo.empty()) {
            GameObject* o = todo.back();
            todo.pop_back();
            for (const auto& [key, d] : kArrows)
                if (GameObject* n = focus().neighbour(o, d); n && seen.insert(pathOf(*n)).second) todo.push_back(n);
        }
        return seen;
    }

    /// The first arrow of a shortest way from the focus to `target`, or nullopt.
    std::optional<std::string_view> firstStepTo(const std::string& target) {
        GameObject* from = focus().focusedObject();
        if (!from) return kNavigateDown;  // the first arrow takes the top-left control
        std::map<GameObject*, std::string_view> firstKey{{from, {}}};
        std::vector<GameObject*> layer{from};
        while (!layer.empty()) {
            std::vector<GameObject*> next;
            for (GameObject* o : layer)
                for (const auto& [key, d] : kArrows) {
                    GameObject* n = focus().neighbour(o, d);
                    if (!n || firstKey.count(n)) continue;
                    firstKey[n] = o == from ? key : firstKey[o];
                    if (pathOf(*n) == target) return firstKey[n];
                    next.push_back(n);
                }
            layer = std::move(next);
        }
        return std::nullopt;
    }

    /// Moves the focus onto `target` with arrow taps, planning again after each (a page that
    /// glides in moves everything).
    bool navigateTo(const std::string& target) {
        for (int step = 0; step < 40; ++step) {
            if (GameObject* f = focus().focusedObject(); f && pathOf(*f) == target) return true;
            const auto key = firstStepTo(target);
            if (!key) return false;
            m_keys.tap(*key);
            m_keys.settle();
        }
        return false;
    }

    /// Presses the controls of `route` in turn from a fresh menu; false when one cannot be reached.
    bool replay(const std::vector<std::string>& route) {
        m_keys.restart();
        for (const std::string& c : route) {
            if (c == kBack) {
                m_keys.tap(kBack);
                m_keys.settle();
                continue;
            }
            if (!navigateTo(c)) {
                failures.push_back("cannot reach " + c + " again on its way");
                return false;
            }
            m_keys.tap(kSubmit);
            m_keys.settle();
        }
        return true;
    }

    std::string signature() {
        std::string s;
        for (const std::string& c : usableControls()) s += c + "\n";
        return s;
    }

    std::set<std::string> panelsShown() {
        std::set<std::string> out;
        if (GameObject* canvas = m_engine().find("Canvas"))
            for (Transform* t : canvas->transform().children())
                if (t->gameObject().activeInHierarchy()) out.insert(t->gameObject().name);
        return out;
    }

    void explore(const std::vector<std::string> route) {
        const std::string here = signature();
        if (panelsByScreen.count(here)) return;
        panelsByScreen[here] = panelsShown();
        const std::set<std::string> controls = usableControls();
        const std::set<std::string> reached = reachable();
        std::string where = route.empty() ? "the first screen" : "the screen after " + route.back();
        for (const std::string& c : controls)
            if (!reached.count(c)) failures.push_back(c + " cannot be reached by the arrows on " + where);
        for (const std::string& c : reached) {
            GameObject* o = objectsByPath()[c];
            if (!o || !usable(*o) || o->getComponent<Slider>()) continue;  // a slider is moved, not pressed
            if (!navigateTo(c)) {
                failures.push_back(c + " is not reached by tapping the arrows on " + where);
                if (!replay(route)) return;
                continue;
            }
            m_keys.tap(kSubmit);
            m_keys.settle();
            pressed.insert(c);
            if (!inMenu()) {
                if (!replay(route)) return;  // it left the menu (a level, the viewer, quit): start again
                continue;
            }
            if (signature() == here) continue;
            std::vector<std::string> deeper = route;
            deeper.push_back(c);
            explore(deeper);
            if (!replay(route)) return;
        }
        // The back key leads somewhere too (the exit question from the home screen).
        m_keys.tap(kBack);
        m_keys.settle();
        if (inMenu() && signature() != here) {
            std::vector<std::string> deeper = route;
            deeper.push_back(std::string(kBack));
            explore(deeper);
        }
    }

    std::function<Engine&()> m_engine;
    Keys m_keys;
};

}  // namespace hunt::test
