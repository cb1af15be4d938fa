/*
 * Keeps the facts about the device that the game asks for, as plain values for each thread.
 * Setters only store, so what a host sets must be set on the thread that runs the game, and acting
 * on the values is left to whoever reads them.
 */
#include "platform/Device.h"

#include "stovanel/BuildSettings.h"

namespace Device {
namespace {
struct State {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string operatingSystem = "Linux";
  bool reachable = true;
  int targetFrameRate = 60;
  bool keepAwake = false;
  bool quit = false;
};
// Each thread that runs a game has its own device.
State& state() {
  // Made with the defaults above on a thread's first call; a value set on one thread is not seen
  // on another.
  thread_local State s;
  return s;
}
}  // namespace

RuntimePlatform platform() { return state().platform; }
void setPlatform(RuntimePlatform value) { state().platform = value; }
bool isEditor() {
  const RuntimePlatform p = state().platform;
  return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::LinuxEditor ||
         p == RuntimePlatform::WindowsEditor;
}
// Only the two phone platforms have names of their own; the rest, editors included, report as PC.
std::string serverPlatformName() {
  switch (state().platform) {
    case RuntimePlatform::Android:
      return "AOS";
    case RuntimePlatform::IPhonePlayer:
      return "IOS";
    default:
      return "PC";
  }
}

std::string applicationVersion() { return BuildSettings::AppVersion; }
std::string operatingSystem() { return state().operatingSystem; }
void setOperatingSystem(std::string text) { state().operatingSystem = std::move(text); }
bool internetReachable() { return state().reachable; }
void setInternetReachable(bool reachable) { state().reachable = reachable; }

int targetFrameRate() { return state().targetFrameRate; }
void setTargetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }
bool keepScreenAwake() { return state().keepAwake; }
void setKeepScreenAwake(bool awake) { state().keepAwake = awake; }

// Raises a flag and returns, so the code after the call still runs. The request stands until
// clearQuitRequest.
void quit() { state().quit = true; }
bool quitRequested() { return state().quit; }
void clearQuitRequest() { state().quit = false; }
}  // namespace Device
