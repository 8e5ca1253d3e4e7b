#include "highway/Collectable.h"

#include "core/StoreKeys.h"
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

void Collectable::reflect(Reflect<Collectable>& r) {
    r.field("value", &Collectable::value).field("clip", &Collectable::clip);
}

void Collectable::onTriggerEnter(Collider* other) {
    if (!other || !gameObject().activeInHierarchy()) return;
    // The vehicle's wheels and panels are children of its body: the body's object carries the tag.
    const Rigidbody* body = other->attachedRigidbody();
    const GameObject& who = body ? body->gameObject() : other->gameObject();
    if (who.tag() != "Player") return;
    Engine& e = engine();
    SettingsStore& store = e.store();
    store.setInt(keys::kPlayerCoins, store.getInt(keys::kPlayerCoins) + value);
    // The sound plays on the pickups' parent (the coin pool, the pickup group): a source of the
    // pickup's own would stop as the pickup goes, and a temporary one would cost an object each time.
    if (Transform* parent = transform().parent())
        if (AudioSource* sound = parent->gameObject().getComponentInParent<AudioSource>(); sound && clip)
            sound->playOneShot(clip);
    gameObject().setActive(false);
}

}  // namespace hunt
