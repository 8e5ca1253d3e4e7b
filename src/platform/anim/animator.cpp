/*
 * Runs a state machine over clips: text lines become transitions, and each frame at most one of
 * them cross-fades the mixer to another state. ensureSetup builds the mixer, the parsed
 * transitions and the parameter values together, and the calls that change state or set parameters
 * run it first. Conditions hold indices into the value arrays, so names are looked up at parse
 * time and not in every frame. sample then picks the transition, sets the speed and advances the
 * clips, in that order.
 */
#include "platform/anim/animator.h"

#include <cstdlib>
#include <sstream>

#include <fmt/format.h>

#include "platform/anim/animation.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void Animator::reflect(Reflect<Animator>& r) {
    r.field("states", &Animator::states).field("entryState", &Animator::entryState);
    r.field("bools", &Animator::bools).field("triggers", &Animator::triggers);
    r.field("transitions", &Animator::transitions).field("speed", &Animator::speed);
    r.op("SetTrigger", &Animator::SetTrigger).op("SetBoolTrue", &Animator::SetBoolTrue).op("SetBoolFalse", &Animator::SetBoolFalse);
    r.validate(&Animator::validateTransitions);
}

// Returns "" on success or a message for the first bad line. With a null out it only checks;
// otherwise it appends, and the lines before a bad one are already in out when it returns. "run ->
// idle if !Running fade 0.2" splits into 7 words: the condition is read at word 3, the fade at
// word 5, and the loop ends at 7.
std::string Animator::parse(const std::vector<std::string>& lines, const std::vector<std::string>& boolNames,
                            const std::vector<std::string>& triggerNames, std::vector<Transition>* out) {
    auto indexOf = [](const std::vector<std::string>& names, const std::string& n) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == n) return static_cast<int>(i);
        return -1;
    };
    for (size_t li = 0; li < lines.size(); ++li) {
        std::istringstream in(lines[li]);
        std::vector<std::string> w;
        for (std::string t; in >> t;) w.push_back(t);
        auto bad = [&](const std::string& what) { return fmt::format("transitions/{}: {} in \"{}\"", li, what, lines[li]); };
        // Words are split at white space, so "idle->run" without spaces is a single word and is
        // refused.
        if (w.size() < 3 || w[1] != "->") return bad("expected \"from -> to ...\"");
        Transition t;
        t.from = w[0];
        t.to = w[2];
        size_t i = 3;
        while (i < w.size()) {
            // "if" and "and" are read alike: each adds one condition, and sample requires them
            // all.
            if (w[i] == "if" || w[i] == "and") {
                if (i + 1 >= w.size()) return bad("a condition is missing");
                std::string name = w[i + 1];
                Condition c;
                if (!name.empty() && name[0] == '!') {
                    c.wanted = false;
                    name.erase(0, 1);
                }
                // Bools are searched first, so a name in both lists means the bool.
                c.param = indexOf(boolNames, name);
                if (c.param < 0) {
                    c.param = indexOf(triggerNames, name);
                    c.trigger = true;
                    if (c.param < 0) return bad(fmt::format("{} is neither a bool nor a trigger parameter", name));
                    if (!c.wanted) return bad(fmt::format("trigger {} cannot be negated", name));
                }
                t.conditions.push_back(c);
                i += 2;
            } else if (w[i] == "at" && i + 1 < w.size() && w[i + 1] == "end") {
                t.atEnd = true;
                i += 2;
            } else if (w[i] == "fade" && i + 1 < w.size()) {
                char* end = nullptr;
                t.fade = std::strtof(w[i + 1].c_str(), &end);
                // The whole word has to be a number: for "0.2s" strtof stops at the s, *end is not
                // zero and the line is refused.
                if (!end || *end || t.fade < 0) return bad(fmt::format("{} is not a fade time in seconds", w[i + 1]));
                i += 2;
            } else {
                return bad(fmt::format("unexpected {}", w[i]));
            }
        }
        // Without either, the transition would hold on every frame its from state is current.
        if (t.conditions.empty() && !t.atEnd) return bad("a transition needs a condition or \"at end\"");
        if (out) out->push_back(std::move(t));
    }
    return {};
}

std::string Animator::validateTransitions() const {
    std::string fault = parse(transitions, bools, triggers, nullptr);
    if (!fault.empty()) return fault;
    std::vector<Transition> ts;
    parse(transitions, bools, triggers, &ts);
    auto known = [&](const std::string& n) {
        for (const AnimationClip* c : states)
            if (c && c->name == n) return true;
        return false;
    };
    // parse adds one transition per line and found no fault, so i is also the index of the line in
    // transitions.
    for (size_t i = 0; i < ts.size(); ++i) {
        // "any" is special only as a source; as a target it has to be the name of a state.
        if (ts[i].from != "any" && !known(ts[i].from)) return fmt::format("transitions/{}: no state {}", i, ts[i].from);
        if (!known(ts[i].to)) return fmt::format("transitions/{}: no state {}", i, ts[i].to);
    }
    if (!entryState.empty() && !known(entryState)) return fmt::format("entryState: no state {}", entryState);
    return {};
}

void Animator::ensureSetup() {
    // Set up again when the lists changed since (a component added in code gets them after awake).
    const size_t shape = states.size() * 1000003 + transitions.size() * 1009 + bools.size() * 31 + triggers.size();
    // The shape is made from list sizes alone, so editing an entry in place does not lead to a new
    // setup.
    if (m_ready && shape == m_shape) return;
    m_ready = true;
    m_shape = shape;
    // ClampForever is the fallback for clips whose own mode is Default.
    m_mixer.setup(gameObject(), states, WrapMode::ClampForever);
    m_transitions.clear();
    const std::string fault = parse(transitions, bools, triggers, &m_transitions);
    // One bad line drops every transition, including the good ones parsed before it; the states
    // can still be played by name.
    if (!fault.empty()) {
        m_transitions.clear();
        core().log().engineWarning("{}: Animator {}", gameObject().path(), fault);
    }
    // A new setup puts all bools back to false and forgets pending triggers. The sizes match the
    // name lists, which keeps the parsed indices in range.
    m_boolValues.assign(bools.size(), 0);
    m_triggerValues.assign(triggers.size(), 0);
}

void Animator::awake() { ensureSetup(); }

void Animator::start() {
    ensureSetup();
    // Falls back to the first state of the mixer when no entry is named; with no states at all
    // nothing is played.
    const std::string entry = !entryState.empty() ? entryState : !m_mixer.states().empty() ? m_mixer.states().front().name : "";
    if (!entry.empty()) play(entry);
}

int Animator::param(std::string_view name, bool trigger) const {
    const std::vector<std::string>& names = trigger ? triggers : bools;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

void Animator::setBool(std::string_view name, bool value) {
    ensureSetup();
    // ensureSetup has just sized m_boolValues to bools, so an index found here needs no range
    // check.
    const int i = param(name, false);
    if (i >= 0) {
        m_boolValues[i] = value;
    } else if (!m_warned) {
        m_warned = true;
        core().log().engineWarning("{}: Animator has no bool parameter {}", gameObject().path(), name);
    }
}

// Cannot run the setup because it is const, hence the range check: a bool listed after the last
// setup reads as false, as does an unknown name.
bool Animator::getBool(std::string_view name) const {
    const int i = param(name, false);
    return i >= 0 && i < static_cast<int>(m_boolValues.size()) && m_boolValues[i];
}

// The trigger stays set over the following frames until a transition spends it, resetTrigger
// clears it or a new setup wipes it.
void Animator::setTrigger(std::string_view name) {
    ensureSetup();
    const int i = param(name, true);
    if (i >= 0) {
        m_triggerValues[i] = 1;
    } else if (!m_warned) {
        m_warned = true;
        core().log().engineWarning("{}: Animator has no trigger parameter {}", gameObject().path(), name);
    }
}

void Animator::resetTrigger(std::string_view name) {
    const int i = param(name, true);
    if (i >= 0 && i < static_cast<int>(m_triggerValues.size())) m_triggerValues[i] = 0;
}

bool Animator::play(std::string_view state) {
    ensureSetup();
    // m_current changes only once the mixer has accepted the name, so a failed call leaves the
    // current state as it was.
    if (!m_mixer.play(state)) return false;
    m_current.assign(state);
    return true;
}

bool Animator::crossFade(std::string_view state, float seconds) {
    ensureSetup();
    if (!m_mixer.crossFade(state, seconds)) return false;
    m_current.assign(state);
    return true;
}

float Animator::normalizedTime() const {
    const AnimationState* s = m_mixer.find(m_current);
    // With no such state the result is 0, so an "at end" transition does not hold.
    return s ? s->normalizedTime() : 0;
}

void Animator::onEnable() {
    if (auto* system = core().findService<AnimationSystem>()) system->add(*this);
}

void Animator::onDisable() {
    if (auto* system = core().findService<AnimationSystem>()) system->remove(*this);
}

Vec3 Animator::samplerPosition() const { return transform().position(); }

void Animator::sample(float dt, bool pose) {
    ensureSetup();
    for (const Transition& t : m_transitions) {
        // Skipping transitions into the current state keeps "any -> die" from firing again during
        // die. A trigger set meanwhile is not spent by the skip.
        if (t.to == m_current || (t.from != "any" && t.from != m_current)) continue;
        bool holds = !t.atEnd || normalizedTime() >= 1;
        for (const Condition& c : t.conditions) {
            const bool v = c.trigger ? m_triggerValues[c.param] != 0 : m_boolValues[c.param] != 0;
            holds = holds && v == c.wanted;
        }
        if (!holds) continue;
        for (const Condition& c : t.conditions)
            if (c.trigger) m_triggerValues[c.param] = 0;  // a trigger is spent by the transition it fires
        // The setup at the top of sample is still current, so the one inside crossFade returns
        // early and does not clear the list this loop is walking.
        crossFade(t.to, t.fade);
        // One transition per frame: going from idle through run to shoot takes at least two
        // frames.
        break;
    }
    // Written to each state every frame, so a speed set directly on a single state does not last.
    for (AnimationState& s : m_mixer.states()) s.speed = speed;
    m_mixer.advance(dt, pose);
}

void registerAnimTypes() {
    registerType<Animation>("Animation");
    registerType<Animator>("Animator");
}

}  // namespace hunt
