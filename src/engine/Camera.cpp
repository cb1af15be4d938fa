/*
 * Turns a camera's settings and its object's pose into view and projection matrices, and converts
 * points between world and screen with them. Both conversions build on the same two matrices, so a
 * change to either matrix moves picking and projection together. Cameras enter a per-thread list
 * while enabled, from which allCameras makes its sorted copy.
 */
#include "platform/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Input.h"

namespace {
// The cameras of the game on this thread.
std::vector<Camera*>& enabledCameras() {
  thread_local std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

STOVANEL_REGISTER_BEHAVIOUR(Camera)

void Camera::fields(FieldVisitor& v) {
  v.field("orthographic", orthographic);
  v.field("orthographicSize", orthographicSize);
  v.field("fieldOfView", fieldOfView);
  v.field("nearClipPlane", nearClipPlane);
  v.field("farClipPlane", farClipPlane);
  v.field("depth", depth);
  v.field("cullingMask", cullingMask);
  v.field("clearColor", clearColor);
  v.field("backgroundColor", backgroundColor);
}

void Camera::onEnable() { enabledCameras().push_back(this); }
void Camera::onDisable() { std::erase(enabledCameras(), this); }

// An empty mask means every layer is drawn, not none.
bool Camera::drawsLayer(int layer) const {
  if (cullingMask.empty()) {
    return true;
  }
  return std::any_of(cullingMask.begin(), cullingMask.end(),
                     [&](const std::string& name) { return Layers::nameToLayer(name) == layer; });
}

// A screen without height yet gives a square aspect instead of a division by zero.
float Camera::aspect() const {
  const int h = Screen::height();
  return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
  const SceneObject* o = gameObject();
  const glm::vec3 eye = o->position();
  return glm::lookAtLH(eye, eye + o->forward(), o->up());
}

// orthographicSize is half the visible height: size 5 at aspect 2 shows y from -5 to 5 and x from
// -10 to 10. Both projections are left-handed with depth from -1 to 1, which screenPointToRay
// relies on.
glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize;
    const float w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(const glm::vec3& screen) const {
  const glm::mat4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
  // Maps pixels to -1..1: on a screen 800 wide, x 0 gives -1, 400 gives 0 and 800 gives 1. The y
  // axis is not flipped, so screen y grows upwards.
  const float x = 2.0f * screen.x / static_cast<float>(Screen::width()) - 1.0f;
  const float y = 2.0f * screen.y / static_cast<float>(Screen::height()) - 1.0f;
  // Depth -1 is the near plane and 1 the far plane. Dividing by w undoes the perspective, and the
  // ray therefore starts on the near plane, not at the camera.
  glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0.0f ? clip.w : 1.0f);
  // The z returned is the distance along the camera's forward axis, not the depth buffer value; it
  // is negative behind the camera. screenToWorldPoint expects the same measure.
  const float distance = glm::dot(world - gameObject()->position(), gameObject()->forward());
  return glm::vec3((ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
                   (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), distance);
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
  const Ray ray = screenPointToRay(screen);
  if (orthographic) {
    // The ray starts on the near plane; the point lies `z` in front of the camera.
    return ray.origin + ray.direction * (screen.z - nearClipPlane);
  }
  // A slanted ray must run further to reach the same depth, so z is divided by the cosine to the
  // forward axis: with z 10 and a cosine of 0.5 the point lies 20 along the ray.
  const float along = glm::dot(ray.direction, gameObject()->forward());
  return gameObject()->position() + ray.direction * (screen.z / (along != 0.0f ? along : 1.0f));
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras = enabledCameras();
  // Lower depth comes first, and the stable sort leaves cameras of equal depth in the order they
  // were enabled. Sorting a copy keeps that order in the list itself.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cameras;
}
