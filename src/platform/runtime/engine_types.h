#pragma once
namespace hunt {
/// Registers the engine's own component types (transform, render, audio, UI, packages). Idempotent.
void registerEngineTypes();
}  // namespace hunt
