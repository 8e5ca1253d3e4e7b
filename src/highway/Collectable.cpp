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
    e.audio().playClipAtPoint(clip, transform().position());
    gameObject().setActive(false);
}

}  // namespace hunt
