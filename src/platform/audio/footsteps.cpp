#include "platform/audio/footsteps.h"

#include <algorithm>
#include <functional>

#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/terrain.h"

namespace hunt {

namespace {
constexpr float kProbeUp = 0.3f;    // m above the feet the ground ray starts
constexpr float kProbeDown = 0.35f; // m below the feet it still counts as standing
constexpr float kLanding = 0.25f;   // s in the air after which touching down is a step
}  // namespace

void Footsteps::reflect(Reflect<Footsteps>& r) {
    r.field("sand", &Footsteps::sand).field("grass", &Footsteps::grass).field("dirt", &Footsteps::dirt);
    r.field("rock", &Footsteps::rock).field("snow", &Footsteps::snow).field("ground", &Footsteps::ground);
    r.field("stride", &Footsteps::stride).field("runStride", &Footsteps::runStride).field("runSpeed", &Footsteps::runSpeed);
    r.field("volume", &Footsteps::volume).field("pitch", &Footsteps::pitch);
    r.field("checkGround", &Footsteps::checkGround).field("groundMask", &Footsteps::groundMask);
    r.field("steps", &Footsteps::steps).field("lastGround", &Footsteps::lastGround);
}

AudioClip* Footsteps::clipFor(GroundKind kind) const {
    switch (kind) {
        case GroundKind::Sand: return sand;
        case GroundKind::Grass: return grass;
        case GroundKind::Dirt: return dirt;
        case GroundKind::Rock: return rock;
        case GroundKind::Snow: return snow;
    }
    return nullptr;
}

void Footsteps::start() {
    m_source = getComponent<AudioSource>();
    if (!m_source) core().log().engineWarning("{}: Footsteps has no AudioSource beside it and stays silent", gameObject().path());
    m_terrain = core().findFirst<Terrain>();
    m_last = transform().position();
    // Each walker its own steady variation, the same on every run.
    m_random.seed(std::hash<std::string>{}(gameObject().path()));
    // Clips are read now, not at the first step in the middle of play.
    m_audio = &core().service<AudioSystem>();
    for (AudioClip* c : {sand, grass, dirt, rock, snow}) m_audio->prepare(c);
}

void Footsteps::update() {
    const float dt = core().time().deltaTime;
    const Vec3 pos = transform().position();
    const Vec2 moved{pos.x - m_last.x, pos.z - m_last.z};
    m_last = pos;
    if (dt <= 0) return;
    // Beyond earshot a step would reach the mix at zero: no ground probe and no stride counted.
    // A herd far off costs next to nothing, and a walker coming near starts a fresh stride.
    if (m_source && m_audio->silentAt(*m_source, pos)) {
        m_travel = 0;
        m_airTime = 0;
        return;
    }
    const float d = glm::length(moved);
    const float longer = std::max(stride, runStride);
    // A jump across the map (a respawn, a teleport) is not walking.
    if (d > longer * 4) {
        m_travel = 0;
        return;
    }
    GroundKind kind = ground;
    if (!onGround(pos, kind)) {
        m_airTime += dt;
        return;
    }
    const float speed = d / dt;
    if (m_airTime > kLanding) {
        m_airTime = 0;
        m_travel = 0;
        step(kind, 1);
        return;
    }
    m_airTime = 0;
    m_travel += d;
    const float length = speed >= runSpeed ? runStride : stride;
    if (length > 0 && m_travel >= length) {
        m_travel = std::fmod(m_travel, length);
        step(kind, speed >= runSpeed ? 1 : 0.85f);
    }
}

bool Footsteps::onGround(Vec3 feet, GroundKind& kind) const {
    bool terrainBelow = false;
    if (checkGround) {
        RaycastHit hit;
        if (!core().service<PhysicsWorld>().raycast(feet + Vec3{0, kProbeUp, 0}, {0, -1, 0}, &hit, kProbeUp + kProbeDown,
                                                    groundMask, QueryTriggers::Ignore))
            return false;
        terrainBelow = m_terrain && hit.collider && &hit.collider->gameObject() == &m_terrain->gameObject();
    } else {
        terrainBelow = m_terrain && feet.y - m_terrain->heightAt(feet.x, feet.z) < kProbeDown;
    }
    if (terrainBelow) kind = groundKindAt(*m_terrain, feet.x, feet.z);
    return true;
}

void Footsteps::step(GroundKind kind, float loudness) {
    ++steps;
    lastGround = kind;
    AudioClip* clip = clipFor(kind);
    if (!m_source || !clip) return;
    m_source->pitch = pitch * m_random.range(0.92f, 1.08f);
    m_source->playOneShot(clip, std::clamp(volume * loudness * m_random.range(0.8f, 1.0f), 0.0f, 1.0f));
}

void registerFootstepTypes() { registerType<Footsteps>("Footsteps"); }

}  // namespace hunt
