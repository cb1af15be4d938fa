#pragma once

class SceneObject;

// How far a panel was brought forward: up in drawing order and nearer the camera.
struct FrontShift {
  int depth = 0;
  float nearer = 0.0f;
};

// Brings `panel` in front of every other shown piece of its interface: up in drawing
// order, its pieces keeping their order among themselves, and nearer the camera, so taps
// meet it first. A popup opened over another then covers it whole: its dim over the
// lower one's buttons and its window over the lower one's words, which share the same
// depths and distance when both are the scene's popups. Returns the shift made.
FrontShift bringToFront(SceneObject* panel);
// Puts a panel back where it stood before `shift`.
void putBack(SceneObject* panel, const FrontShift& shift);
