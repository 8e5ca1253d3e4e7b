#include "platform/window/window.h"

#include <cstdio>

namespace hunt {

int runWindow(const WindowOptions&) {
    std::fprintf(stderr, "hunt play: window not built yet\n");
    return 2;
}

}  // namespace hunt
