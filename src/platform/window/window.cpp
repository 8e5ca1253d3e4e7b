/*
 * Opens the window and returns what its run gives; a failed open prints the reason and returns 2
 * instead.
 */
#include "platform/window/window.h"

#include <cstdio>

#include "platform/window/game_window.h"

namespace hunt {

int runWindow(const WindowOptions& options) {
    std::string error;
    auto window = GameWindow::open(options, error);
    if (!window) {
        std::fprintf(stderr, "hunt play: %s\n", error.c_str());
        return 2;
    }
    return window->run();
}

}  // namespace hunt
