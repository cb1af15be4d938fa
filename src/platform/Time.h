#pragma once

// The game clock of the running engine.
namespace Time {
// Seconds of the last frame, scaled by the time scale.
float deltaTime();
// Seconds of the last frame, not scaled.
float unscaledDeltaTime();
float timeScale();
void setTimeScale(float scale);
// Scaled seconds since the engine started.
float time();
// Unscaled seconds since the engine started.
float unscaledTime();
float realtimeSinceStartup();
long frameCount();
}  // namespace Time
