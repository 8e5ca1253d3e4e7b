// A fixed hunt, played twice with the same seed and the same input, leaves the same trace: every
// live object's name, activity and pose and every log line, frame by frame. A different seed leaves
// another one, so the trace does see what the seed drives (the animals' choices).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_types.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "progression/LockingManagementModren.h"
#include "temp_dir.h"

namespace hunt::test {
namespace {

/// 64-bit FNV-1a over the bytes fed to it.
class TraceHash {
public:
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) m_h = (m_h ^ b[i]) * 1099511628211ull;
    }
    void text(const std::string& s) { bytes(s.data(), s.size() + 1); }
    template <class T> void value(const T& v) { bytes(&v, sizeof v); }
    uint64_t digest() const { return m_h; }

private:
    uint64_t m_h = 1469598103934665603ull;
};

/// The hash of each frame of a Desert hunt: the player walks, turns and fires at the deer.
std::vector<uint64_t> playHunt(uint64_t seed) {
    registerGameTypes();
    LockingManagementModren::LevelNumberMMD = 1;  // process-wide: other tests may have moved it
    TempDir data("determinism");
    Engine engine(EngineOptions{HUNT_CONTENT_DIR, data.path(), seed, false});
    engine.store().setString("mode", "modernDay");
    engine.loadScene("Desert");
    engine.applyPendingLoad();

    std::vector<uint64_t> frames;
    size_t logged = 0;
    for (int f = 0; f < 600; ++f) {
        Input& in = engine.input();
        in.setAxis("Vertical", f % 200 < 120 ? 1.f : 0.f);
        in.setAxis("Mouse X", f % 150 < 10 ? 2.f : 0.f);
        in.setKey("Fire1", f % 40 == 0);
        if (f % 40 == 39)
            if (GameObject* deer = engine.find("Level1/Deer 1"))
                engine.sendMessage(engine.find("Player"), "AimAt", OpArg{Ref<GameObject>(deer)});
        engine.frame(0.02);

        TraceHash h;
        h.value(engine.time().frameCount);
        for (const auto& o : engine.world().objects()) {
            h.text(o->name);
            h.value(o->activeInHierarchy());
            const Vec3 p = o->transform().position();
            const Quat r = o->transform().rotation();
            h.value(p);
            h.value(r);
        }
        const auto& entries = engine.log().entries();
        const uint64_t written = engine.log().written();
        for (size_t i = entries.size() - std::min<uint64_t>(entries.size(), written - logged); i < entries.size(); ++i)
            h.text(std::string(entries[i].text));
        logged = written;
        frames.push_back(h.digest());
    }
    return frames;
}

size_t firstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? a.size() : std::min(a.size(), b.size());
}

TEST(Determinism, TheSameSeedAndInputReplayTheSameHunt) {
    const std::vector<uint64_t> first = playHunt(7);
    const std::vector<uint64_t> again = playHunt(7);
    ASSERT_EQ(first.size(), 600u);
    EXPECT_EQ(firstDifference(first, again), first.size()) << "the replay parts from the first run at this frame";

    const std::vector<uint64_t> other = playHunt(8);
    EXPECT_LT(firstDifference(first, other), first.size()) << "another seed changed nothing the trace sees";
}

}  // namespace
}  // namespace hunt::test
