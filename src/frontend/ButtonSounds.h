#pragma once
// The buttons of every screen answer the pointer with a sound: a soft tick on hover, a click, a
// lower "back" for the buttons that leave a screen, a dull knock for one that cannot be used.
// They play on one source kept across scene loads, so a click that changes the scene is heard
// whole; the stored sound switch and volume reach it like any other sound.
#include <string_view>

#include "platform/ui/ui.h"

namespace hunt {

class AudioSource;
class Engine;

/// Installed as the UI's button feedback by the front end's registration.
void playButtonSound(Button& button, ButtonEvent event);
/// The source the interface's own sounds play on (made on first use, kept across loads).
AudioSource& interfaceSoundSource(Engine& engine);
/// Plays the clip at `path` (e.g. "audio/ui/click") once on that source.
void playInterfaceSound(Engine& engine, std::string_view path, float volume);

}  // namespace hunt
