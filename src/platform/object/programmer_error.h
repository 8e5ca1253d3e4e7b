#pragma once
// The third tier of errors: a programmer's mistake (a type used before it is registered, a layer
// outside 0-31), never broken content or a run-time surprise. A debug build stops at the spot with
// the message; a release build writes the message to stderr and the caller takes its safe way out.
//
//   if (!HUNT_EXPECT(info, "addComponent<{}>: the type is not registered", name)) return nullptr;
#include <string>

#include <fmt/format.h>

namespace hunt {

/// Reports a programmer error at `file`:`line`; returns false (a debug build aborts instead).
bool programmerError(const char* file, int line, const std::string& message);

/// A readable name for a C++ type, for the messages above.
std::string typeNameOf(const char* mangled);

}  // namespace hunt

/// True when `cond` holds; otherwise reports a programmer error (fmt arguments) and is false.
#define HUNT_EXPECT(cond, ...) \
    (static_cast<bool>(cond) ? true : ::hunt::programmerError(__FILE__, __LINE__, fmt::format(__VA_ARGS__)))
