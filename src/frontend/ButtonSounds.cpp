/*
 * Turns button events into one-shot sounds. playButtonSound picks a clip path and volume for the
 * event, playInterfaceSound loads the clip, and interfaceSoundSource supplies the shared source
 * that plays it.
 */
#include "frontend/ButtonSounds.h"

#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/world.h"

namespace hunt {

namespace {

// Both the lookup and the creation use this name; if they differed, the lookup would miss the
// source made earlier.
constexpr std::string_view kSourceName = "Interface Sounds";

/// The buttons that leave a screen for the one before it.
bool goesBack(std::string_view name) { return name == "Back" || name == "MenuBack" || name == "No"; }

}  // namespace

// Creates the source when no object of that name carries one. Marking the new object to survive
// scene loads lets later calls find it again.
AudioSource& interfaceSoundSource(Engine& engine) {
    GameObject* o = engine.find(kSourceName);
    AudioSource* s = o ? o->getComponent<AudioSource>() : nullptr;
    if (!s) {
        o = engine.world().createObject(std::string(kSourceName));
        s = o->addComponent<AudioSource>();
        s->playOnAwake = false;
        engine.dontDestroyOnLoad(o);
    }
    return *s;
}

// A clip that cannot be loaded plays nothing, and the source is not created for it.
void playInterfaceSound(Engine& engine, std::string_view path, float volume) {
    if (auto* clip = static_cast<AudioClip*>(engine.resources().tryLoadAsset(AssetType::AudioClip, path)))
        interfaceSoundSource(engine).playOneShot(clip, volume);
}

void playButtonSound(Button& button, ButtonEvent event) {
    Engine& engine = button.engine();
    switch (event) {
        case ButtonEvent::Hovered: playInterfaceSound(engine, "audio/ui/hover", 0.35f); break;
        case ButtonEvent::Refused: playInterfaceSound(engine, "audio/ui/locked", 0.7f); break;
        case ButtonEvent::Clicked:
            // The object's exact name chooses the clip: "MenuBack" gives the back sound, "Resume"
            // the click.
            playInterfaceSound(engine, goesBack(button.gameObject().name) ? "audio/ui/back" : "audio/ui/click", 0.7f);
            break;
    }
}

}  // namespace hunt
