#include "wildlife/DinoAi.h"

#include "core/StoreKeys.h"
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "wildlife/AnimalReflect.h"

namespace hunt {

namespace {
constexpr int kDeadStage = 4;
constexpr int kCoins = 20;
constexpr float kChaseFade = 1.0f;
constexpr float kBiteFade = 0.1f;
constexpr float kBite = 10;  // hit points a bite takes from the player
}  // namespace

void DinoAi::reflect(Reflect<DinoAi>& r) {
    reflectFirstFields(r);
    reflectLastFields(r);
}

DinoAi::DinoAi() : Animal("DinoAi", kDeadStage, kCoins) {}

void DinoAi::update() {
    // The bite clock runs in every state, so the first bite can come at once.
    fireCounter += engine().time().deltaTime;
    GameObject* player = Player.get();
    if (!player) return;  // reported at start
    PlayerDistance = hunt::distance(transform().position(), player->transform().position());
    // Strict comparisons: at exactly 10 m or 35 m no branch runs this frame.
    if (BulletHit == 1) {
        if (PlayerDistance > 35) wander(3);
        else if (PlayerDistance > 10 && PlayerDistance < 35) chase();
        else if (PlayerDistance < 10) attack();
    } else if (BulletHit == 2 || BulletHit == 3) {
        if (PlayerDistance > 10) chase();
        else if (PlayerDistance < 10) attack();
    } else if (BulletHit >= deadStage()) {
        death();
    }
}

void DinoAi::chase() {
    setDestination(*Player);
    crossFade("run", kChaseFade);
    setSpeed(6);
}

void DinoAi::attack() {
    GameObject& player = *Player;
    setDestination(player);
    setSpeed(0);
    crossFade("shoot", kBiteFade);
    transform().lookAt(player.transform().position());
    if (fireCounter > fireDelay) {
        if (engine().store().getString(keys::kSoundOn) == keys::kTrue)
            if (AudioSource* source = getComponent<AudioSource>()) source->playOneShot(Attacksound);
        if (FPSPlayer* hp = engine().findFirst<FPSPlayer>()) hp->ApplyDamage(kBite);
        fireCounter = 0;
    }
}

}  // namespace hunt
