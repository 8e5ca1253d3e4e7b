// What the NPCs' senses and behaviour cost, for 10, 100 and 1000 NPCs on a square grid 12 m apart
// (the same density at every count: a level's NPCs are spread, not packed) with a player in their
// midst. BM_Perception is one CanSeeTarget per NPC, each aimed at its neighbour in its row of the
// grid, so every NPC casts the same 12 m sight ray at every count. (Aiming at the next NPC in the
// list instead wraps at each row's end to the far side of the field: a share of NPCs that shrinks
// as the count grows then skipped the ray as out of range, and the figures compared unlike work.)
// BM_NpcFrames runs whole frames with every NPC on its patrol (the behaviour tasks, their
// perception steps, the registry's searches and the agents' walking); BM_BareAgentFrames runs the
// same frames with as many plain agents walking the same routes. Counters give the cost per NPC,
// which stays flat when the cost grows linearly.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/game_types.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/npc_attack.h"
#include "platform/packages/fps/npc_registry.h"
#include "platform/packages/fps/waypoint_group.h"
#include "platform/physics/collider.h"
#include "platform/runtime/engine.h"
#include "scratch_dir.h"
#include "side_by_side.h"
#include "wildlife/AI.h"

namespace {

using namespace hunt;

constexpr double kDt = 0.02;
constexpr int kWarmUpFrames = 75;  // past the first second's grace and the first planning
constexpr float kSpacing = 12;     // m between neighbours

/// NPCs (or agents) per row of the square grid that holds `n`.
int gridSide(int n) {
    int s = 1;
    while (s * s < n) ++s;
    return s;
}

/// The field, the player, the registry, and `n` NPCs (or bare agents) on two-point routes.
struct Field {
    Field(int n, bool npcs) : data("hunt-perception-bench"), engine(EngineOptions{HUNT_CONTENT_DIR, data.path()}) {
        GameObject* ground = engine.world().createObject("Ground");
        ground->transform().localScale = {42, 1, 42};
        ground->addComponent<PlaneCollider>();
        ground->addComponent<NavMeshStatic>();
        engine.world().createObject(NPCRegistry::kObjectName)->addComponent<NPCRegistry>();
        GameObject* player = engine.world().createObject("Player");
        player->transform().localPosition = {0, 1, 0};
        player->addComponent<FPSPlayer>();
        player->addComponent<CapsuleCollider>();
        player->addComponent<FPSWalker>();
        engine.navigation().build();
        const int side = gridSide(n);
        for (int i = 0; i < n; ++i) {
            const Vec3 at{(static_cast<float>(i % side) - side / 2.0f) * kSpacing + 3, 0,
                          (static_cast<float>(i / side) - side / 2.0f) * kSpacing + 3};
            GameObject* route = engine.world().createObject("Route " + std::to_string(i));
            for (const Vec3 p : {at, at + Vec3(6, 0, 4)}) {
                GameObject* w = engine.world().createObject("Point", &route->transform());
                w->transform().localPosition = p;
            }
            auto* group = route->addComponent<WaypointGroup>();
            GameObject* o = engine.world().createObject("NPC " + std::to_string(i));
            o->setLayer(13);
            o->transform().localPosition = at;
            auto* agent = o->addComponent<NavMeshAgent>();
            agent->radius = 0.4f;
            auto* body = o->addComponent<CapsuleCollider>();
            body->center = {0, 1, 0};
            if (!npcs) {
                agent->speed = 1.5f;
                agent->setDestination(at + Vec3(6, 0, 4));
                continue;
            }
            o->addComponent<CharacterDamage>();
            o->addComponent<NPCAttack>();
            AI* ai = o->addComponent<AI>();
            ai->factionNum = 2 + i % 2;  // two hostile sides: the registry has enemies to find
            ai->attackRange = 10;        // neighbours are 12 m apart: found only across a diagonal or two
            ai->walkSpeed = 1.5f;
            ai->waypointGroup = group;
            ai->eyeHeight = 1.5f;
            ais.push_back(ai);
        }
        for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(kDt);
        playerTransform = &player->transform();
    }

    bench::ScratchDir data;
    Engine engine;
    std::vector<AI*> ais;
    Transform* playerTransform = nullptr;
};

void perNpc(benchmark::State& state, int n) {
    state.counters["us_per_npc"] = benchmark::Counter(static_cast<double>(n) * 1e-6,
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Perception(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Field f(n, true);
    const int side = gridSide(n);
    // The next NPC in the row, or the one before it at the row's end: always 12 m away.
    std::vector<AI*> neighbour(f.ais.size());
    for (int i = 0; i < n; ++i) neighbour[i] = f.ais[i % side + 1 < side && i + 1 < n ? i + 1 : i - 1];
    for (size_t i = 0; i < f.ais.size(); ++i) {
        AI* ai = f.ais[i];
        ai->stopAllTasks();
        ai->attackRangeAmt = 20;
        ai->factionNum = 2;
        ai->heardPlayer = false;
        ai->timeout = 0;
    }
    for (auto _ : state) {
        for (size_t i = 0; i < f.ais.size(); ++i) {
            AI* ai = f.ais[i];
            AI* next = neighbour[i];
            ai->target = &next->transform();
            ai->TargetAIComponent = next;
            ai->targetEyeHeight = next->eyeHeight;
            ai->CanSeeTarget();
        }
        benchmark::ClobberMemory();
    }
    perNpc(state, n);
}

void BM_NpcFrames(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Field f(n, true);
    for (auto _ : state) f.engine.frame(kDt);
    perNpc(state, n);
}

void BM_BareAgentFrames(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Field f(n, false);
    for (auto _ : state) f.engine.frame(kDt);
    perNpc(state, n);
}

BENCHMARK(BM_Perception)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NpcFrames)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareAgentFrames)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    hunt::registerGameTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hunt::bench::SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"10", "100", "1000"}) {
        const std::string label = std::string("NPC frames / bare agent frames, ") + n + " of each";
        reporter.printRatio(label.c_str(), std::string("BM_NpcFrames/") + n, std::string("BM_BareAgentFrames/") + n);
    }
    reporter.printRatio("perception of 1000 / of 100 NPCs (10 when linear)", "BM_Perception/1000", "BM_Perception/100");
    reporter.printRatio("NPC frames of 1000 / of 100 NPCs (10 when linear)", "BM_NpcFrames/1000", "BM_NpcFrames/100");
    benchmark::Shutdown();
    return 0;
}
