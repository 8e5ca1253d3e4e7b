#pragma once
// The creature-model package: a creature built from primitive parts under one model object
// (its first child), with clips on that model, body and eye skins, three levels of detail and
// a model scale. With `AI` on it runs its own day (wander, idle, eat, sleep); with `AI` off the
// keyboard and mouse drive the creature whose AI was switched off last (the others stand idle).
//
// Keys while driven: W/S walk forward and back, A/D turn, Left Shift runs, Space jumps, E growls,
// 1..9 (top row or keypad) play idle1, idle2, idle3, eat, drink, sit, sleep, die, die2, the left
// mouse button attacks (or rises from sitting, sleeping and death), the right mouse button with
// the mouse turns the head and neck.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Animation;
class AudioClip;
class AudioSource;
class Material;
class MeshRenderer;
class GameObject;
class Transform;

class CreatureController : public Behaviour {
public:
    static void reflect(Reflect<CreatureController>& r);

    // ---- the six values a viewer reads and writes ----
    std::string infos;  ///< what the creature is doing and the level of detail it shows (refreshed each frame)
    bool AI = true;     ///< its own AI runs; off: the keys drive it
    int body = 0;       ///< body skin, an index into bodySkins (wraps)
    int eyes = 0;       ///< eye skin, an index into eyeSkins (wraps)
    int lod = -1;       ///< level of detail 0 (finest) .. 2; -1 picks it by the distance to the camera
    float scale = 0.25f;  ///< model scale: the object's uniform local scale

    // ---- settings ----
    std::string species = "Creature";
    std::vector<Material*> bodySkins;   ///< a part drawn with any of these wears bodySkins[body]
    std::vector<Material*> bellySkins;  ///< the second colour of each body skin, by the same index
    std::vector<Material*> eyeSkins;    ///< a part drawn with any of these wears eyeSkins[eyes]
    /// The model shown at each level of detail, finest first: one object per level, so a level's
    /// mesh can be replaced on its own. Only the applied level's object is active. Empty: every part
    /// stays and the round meshes are drawn at the level's tessellation instead.
    std::vector<Ref<GameObject>> lods;
    float lodDistance1 = 30;  ///< camera distance over scale where level 1 starts (automatic detail)
    float lodDistance2 = 80;  ///< and level 2
    float walkSpeed = 4;      ///< model units per second (times scale in metres)
    float runSpeed = 12;
    float turnSpeed = 120;    ///< degrees per second
    float jumpSpeed = 10;     ///< model units per second upwards at take-off
    float roamRadius = 12;    ///< m around where it started that the AI wanders in and that bounds it
    AudioClip* growl = nullptr;
    AudioClip* bite = nullptr;

    // ---- state ----
    std::string activity = "Idle";  ///< Idle, Walk, Run, Jump, Growl, Attack, Eat, Drink, Sit, Sleep, Dead, ...
    int appliedLod = 0;             ///< the level the parts show now
    Vec3 home{0, 0, 0};             ///< where it started
    Vec3 wanderTarget{0, 0, 0};
    float actionTime = 0;           ///< s left in the current action
    float headYaw = 0, headPitch = 0;  ///< degrees the right mouse button turned the head

    /// The creature the keys drive now (the last one whose AI was switched off), or nullptr.
    static CreatureController* driven();

private:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    void collectParts();
    void applySkins();
    void applyLod();
    void applyScale();
    void runAi(float dt);
    void runKeys(float dt);
    void move(float forward, float turn, float speedUnits, float dt);
    void startAction(std::string_view clip, std::string_view name, float seconds);
    void play(std::string_view clip, float fade = 0.2f);
    void sound(AudioClip* clip);
    void pickWanderTarget();
    bool resting() const;

    struct Part {
        Ref<MeshRenderer> renderer;
        int kind = 0;  // 0 other, 1 body, 2 belly, 3 eye
        bool detail = false;  // a small part (teeth, claws) hidden at the coarsest level
    };
    std::vector<Part> m_parts;
    std::vector<Ref<Animation>> m_animations;  // one per level of detail (or the model's one)
    Ref<AudioSource> m_audio;
    std::vector<Ref<Transform>> m_heads;  // the "Look" pivots the right mouse turns, one per level
    std::string m_clip;                   // the clip playing, for a level that comes into view
    int m_shownLod = -1;                  // the level whose object is active now
    static constexpr size_t kInfoRoom = 64;
    std::string m_infoActivity;           // what `infos` was last built from
    int m_infoLod = -1;
    bool m_infoAuto = false;
    bool m_wasAI = true;
    bool m_warnedNoModel = false;
    int m_appliedBody = -1, m_appliedEyes = -1;
    float m_vertical = 0;  // model units per second, while in the air
    float m_height = 0;    // model units above the ground
    float m_speed = 0;     // model units per second on the ground, eased
};

void registerCreatureTypes();

}  // namespace hunt
