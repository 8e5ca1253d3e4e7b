#pragma once
// The mountain scene plays two ways. Chosen on the mountain level-select screen (mode "notModern")
// it is a timed course: the hunt's objects go and the course's come, the player starts at the
// course's start, and a countdown run out ends the level as a fall does. Any hunt mode leaves the
// scene to the hunt. It sits before the hunt's objects in the scene, so they never wake in a course.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Transform;
class GameMaster1;

class MountainCourse : public Behaviour {
public:
    static void reflect(Reflect<MountainCourse>& r);

    std::vector<Ref<GameObject>> huntObjects;    // off in a course
    std::vector<Ref<GameObject>> courseObjects;  // on only in a course
    Ref<Transform> player;                       // moved to `start` when a course begins
    Ref<Transform> start;
    Ref<GameMaster1> master;
    bool timeRunsOut = true;  // the countdown's end fails the level

    /// True when this run of the scene is a course.
    bool course() const { return m_course; }

private:
    void awake() override;
    void update() override;

    bool m_course = false;
    bool m_outOfTime = false;
};

/// A trigger of the course: the player entering it starts the level's finish or failure, once.
class CourseTrigger : public Behaviour {
public:
    static void reflect(Reflect<CourseTrigger>& r);
    Ref<GameMaster1> master;
    bool finish = false;  // true: level complete; false: game over
    bool fired = false;

private:
    void onTriggerEnter(Collider* other) override;
};

}  // namespace hunt
