#pragma once
// One traffic car: kept to its lane by its body's constraints, it drives its wheels up to a top
// speed that is re-drawn every 5 s, brakes for anything within 10 m ahead, and after a hit by the
// player tumbles, brakes and blinks its signal lights until the pool has moved it ahead again.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/value_type.h"
#include "platform/physics/physics_types.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Transform;
class WheelCollider;
class Light;

class TrafficCarController : public Behaviour {
public:
    static void reflect(Reflect<TrafficCarController>& r);

    float dist = 0;                  // own z − player's z, refreshed each physics step
    Ref<GameObject> player;          // the object tagged "Player", found before the first frame
    bool canControl = true;          // false after the player has hit the car, until it recovers
    float engineTorque = 0.15f;      // N·m of motor torque on every wheel while driving
    float speed = 0;                 // |velocity| × 3, the unit of maximumSpeed
    float maximumSpeed = 50;         // current top speed
    float defMaximumSpeed = 0;       // maximumSpeed as the template set it
    float brake = 100;               // N·m of brake torque
    Ref<Transform> CoM;              // marker whose local position is the centre of mass
    LayerMask layer{0};              // layers the forward probe sees
    std::vector<Ref<WheelCollider>> wc;
    float defY = 0;                  // the car's height before the first frame
    bool crashed = false;
    bool nightMode = false;          // set by the pool from its day type
    std::vector<Ref<Light>> brakeLights;   // child lights named "Brake Light"
    std::vector<Ref<Light>> signalLights;  // child lights named "Signal Light"

    /// Draws a new top speed within 10 of the template's.
    void RandomizeSpeed();
    /// Dark while driving; after a hit, blinks 0.5 s on, 0.5 s off.
    void SignalLights();

private:
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerStay(Collider* other) override;

    void setWheels(float motor, float brakeTorque);
    bool probeSeesSomething();

    int m_trafficLayer = -1;
};

}  // namespace hunt
