/*
 * Settles once, in awake(), whether this run of the mountain scene is a course, and switches the
 * two object sets to match. From then on update() watches the countdown and CourseTrigger watches
 * for the player; both end the level by starting a task on the GameMaster1. Each has its own flag
 * against starting that task twice.
 */
#include "levels/MountainCourse.h"

#include "core/StoreKeys.h"
#include "levels/GameMaster1.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

void MountainCourse::reflect(Reflect<MountainCourse>& r) {
    r.field("huntObjects", &MountainCourse::huntObjects).field("courseObjects", &MountainCourse::courseObjects);
    r.field("player", &MountainCourse::player).field("start", &MountainCourse::start);
    r.field("master", &MountainCourse::master).field("timeRunsOut", &MountainCourse::timeRunsOut);
}

void MountainCourse::awake() {
    // Only this exact mode string makes a course; any other value leaves the hunt's objects on.
    m_course = engine().store().getString(keys::kMode) == keys::kModeNotModern;
    for (const Ref<GameObject>& o : huntObjects)
        if (o) o->setActive(!m_course);
    for (const Ref<GameObject>& o : courseObjects)
        if (o) o->setActive(m_course);
    if (m_course && player && start) {
        player->setPosition(start->position());
        player->setRotation(start->rotation());
    }
}

void MountainCourse::update() {
    if (!m_course || !timeRunsOut || m_outOfTime) return;
    GameMaster1* m = master.get();
    // The countdown is judged only while the play panel is on show, and exactly 0 is not yet out
    // of time.
    if (m && m->PanelName == "GamePlayPanel" && m->TimeLeft < 0) {
        m_outOfTime = true;
        m->startTask(m->WaitFroWhileOver());
    }
}

void CourseTrigger::reflect(Reflect<CourseTrigger>& r) {
    r.field("master", &CourseTrigger::master).field("finish", &CourseTrigger::finish).field("fired", &CourseTrigger::fired);
}

void CourseTrigger::onTriggerEnter(Collider* other) {
    if (fired || !other) return;
    const Rigidbody* body = other->attachedRigidbody();
    // The tag is read from the rigidbody's object when there is one, so a collider on an untagged
    // child part of the player still counts.
    const GameObject& who = body ? body->gameObject() : other->gameObject();
    GameMaster1* m = master.get();
    if (who.tag() != "Player" || !m) return;
    // Once: a level that is decided stays decided, however the player moves on.
    fired = true;
    m->startTask(finish ? m->WaitFroWhile() : m->WaitFroWhileOver());
}

}  // namespace hunt
