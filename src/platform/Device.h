#pragma once
#include <string>

// What the game may ask of the device it runs on.
enum class RuntimePlatform {
  Android,
  IPhonePlayer,
  OSXEditor,      // the development editor on macOS
  LinuxEditor,    // the development build on a Linux desktop
  WindowsEditor,  // the development build on a Windows desktop
};

namespace Device {
RuntimePlatform platform();
void setPlatform(RuntimePlatform value);
// The development editor or desktop development build, not a phone.
bool isEditor();
// The game server's name for the platform: "AOS", "IOS" or "PC".
std::string serverPlatformName();

std::string applicationVersion();
std::string operatingSystem();
void setOperatingSystem(std::string text);
bool internetReachable();
void setInternetReachable(bool reachable);

int targetFrameRate();
void setTargetFrameRate(int framesPerSecond);
bool keepScreenAwake();
void setKeepScreenAwake(bool awake);

// Asks the application to quit; the host loop ends after the current frame.
void quit();
bool quitRequested();
void clearQuitRequest();
}  // namespace Device
