// The desktop game: a portrait window, the mouse as a finger, sound when there is a
// sound card, and the game's saves in the player's data folder.
#include <chrono>
#include <optional>
#include <thread>

#include <SDL.h>
#include <spdlog/spdlog.h>
#include <stovanel/BuildSettings.h>

#include "core/KesLocal.h"
#include "desktop/DesktopAdverts.h"
#include "desktop/DesktopOptions.h"
#include "desktop/DesktopPackages.h"
#include "desktop/DesktopPlatform.h"
#include "desktop/DesktopShare.h"
#include "desktop/DesktopSocial.h"
#include "desktop/Gallery.h"
#include "desktop/ModelGallery.h"
#include "desktop/GameWindow.h"
#include "desktop/InputScript.h"
#include "desktop/OpenALAudioDevice.h"
#include "desktop/PngFile.h"
#include "desktop/ScreenFit.h"
#include "desktop/SdlInput.h"
#include "desktop/StartUp.h"
#include "desktop/render/Renderer.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "platform/Adverts.h"
#include "platform/AppLifecycle.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Packages.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ServerSettings.h"
#include "platform/Social.h"

namespace {
using Clock = std::chrono::steady_clock;

void applyServers(const DesktopOptions& o) {
  ServerSettings::Addresses& a = ServerSettings::current();
  if (o.gameServer) a.gameServer = *o.gameServer;
  if (o.couponServer) a.couponServer = *o.couponServer;
  if (o.promoServer) a.promoServer = *o.promoServer;
}

// True when the data folder keeps this run.
bool openSaves(const DesktopOptions& o) {
  if (Preferences::openDataFolder(o.dataFolder)) {
    spdlog::info("saved game in {}", o.dataFolder.string());
    return true;
  }
  // The game still runs, but the player must know nothing will be kept.
  spdlog::error("the data folder {} cannot be used: this run will not be saved", o.dataFolder.string());
  Preferences::open(":memory:");
  return false;
}

// The window, the engine and the frame loop, until the player quits; the engine and its
// scene are gone when this returns.
int run(const DesktopOptions& options, bool kept) {
  WindowOptions windowOptions;
  windowOptions.size = options.windowSize;
  auto window = GameWindow::open(windowOptions);
  if (!window) {
    spdlog::critical("Stovanel needs a display with OpenGL 3.3 (or SDL_VIDEODRIVER=offscreen)");
    return 1;
  }
  Engine engine;
  engine.service<AudioSystem>().setDevice(OpenALAudioDevice::open());
  Adverts::install(DesktopAdverts::serviceFor(options.platform));
  DesktopShare::install();
  Social::install(std::make_unique<DesktopSocial>(kept ? options.dataFolder : std::filesystem::path()));
  Packages::install(std::make_unique<DesktopPackages>(kept ? options.dataFolder : std::filesystem::path()));
  Resources::setCacheFolder(kept ? options.dataFolder / "cache" : std::filesystem::path());
  if (Device::isEditor()) {
    // The desktop's player is signed in from the start, as a phone's usually is with
    // its platform; the phone branches sign in when asked.
    Social::service().connect();
  }
  Renderer renderer(engine, BuildSettings::FontFile);
  // The macOS editor reads the mouse itself (see SdlInput).
  SdlInput input(options.platform != RuntimePlatform::OSXEditor);

  const auto layout = [&] {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window->sdl(), &w, &h);
    const glm::ivec2 drawable = window->drawableSize();
    const glm::ivec4 place = ScreenFit::portrait(drawable);
    input.setPlace({w, h}, drawable, place);
    InputFeed::setScreenSize(place.z, place.w);
    return std::make_pair(drawable, place);
  };
  auto [drawable, place] = layout();

  if (!options.gallery.empty()) {
    Gallery::Report report;
    const bool drawn = Gallery::write(engine, renderer, options.gallery, report);
    if (drawn) {
      for (const auto& sheet : report.sheets) {
        spdlog::info("gallery of {} files in {}: contact sheet {}", report.files.size(), options.gallery.string(),
                     sheet.string());
      }
    }
    return drawn && report.blank.empty() ? 0 : 1;
  }

  if (!options.modelGallery.empty()) {
    ModelGallery::Report report;
    const bool drawn = ModelGallery::write(engine, renderer, options.modelGallery, report);
    if (drawn) {
      spdlog::info("model gallery: {} worlds' sheets in {}", report.files.size(), options.modelGallery.string());
    }
    return drawn && report.blank.empty() ? 0 : 1;
  }

  if (!StartUp::begin(engine, options.scene, options.world)) {
    spdlog::critical("cannot start in {}", options.scene);
    return 1;
  }
  spdlog::info("Stovanel started in {} ({}x{})", options.scene, place.z, place.w);
  std::optional<InputScript> script;
  if (!options.inputScript.empty()) {
    std::string error;
    script = InputScript::load(options.inputScript, error);
    if (!script) {
      spdlog::critical("{}", error);
      return 1;
    }
  }

  const Clock::time_point begin = Clock::now();
  Clock::time_point last = begin;
  bool keepAwake = false;
  while (!Device::quitRequested() && !(script && script->finished())) {
    if (script) {
      script->beforeFrame();
    }
    input.beginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (input.handle(event)) {
        Device::quit();
      }
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        std::tie(drawable, place) = layout();
      }
      if ((event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED) ||
          event.type == SDL_APP_WILLENTERBACKGROUND) {
        AppLifecycle::notify(AppLifecycle::Event::WillGoToBackground);
      }
      if ((event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                             event.window.event == SDL_WINDOWEVENT_RESTORED)) ||
          event.type == SDL_APP_DIDENTERFOREGROUND) {
        AppLifecycle::notify(AppLifecycle::Event::DidComeToForeground);
      }
    }
    const Clock::time_point now = Clock::now();
    if (options.seconds > 0.0 && std::chrono::duration<double>(now - begin).count() >= options.seconds) {
      break;
    }
    const int rate = std::max(Device::targetFrameRate(), 1);
    const float frame = 1.0f / static_cast<float>(rate);
    // A long stall (a dragged window) counts as two frames, not as a jump in time.
    engine.step(std::min(std::chrono::duration<float>(now - last).count(), frame * 2.0f));
    last = now;
    renderer.render({place.z, place.w});
    renderer.showIn(drawable, place);
    window->present();
    if (script) {
      script->afterDraw(renderer, options.shots);
    }
    if (Device::keepScreenAwake() != keepAwake) {
      keepAwake = Device::keepScreenAwake();
      window->setKeepAwake(keepAwake);
    }
    std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(frame)));
  }
  // However the run ends (the window closed, the quit popup, SIGTERM or SIGINT, which
  // SDL turns into a quit event, or the end of --seconds), the game keeps its play
  // while its scene still stands.
  AppLifecycle::notify(AppLifecycle::Event::WillQuit);
  if (!options.screenshot.empty() && PngFile::write(options.screenshot, renderer.readAll())) {
    spdlog::info("last frame written to {}", options.screenshot.string());
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  const auto parsed = DesktopOptionsParser::parse(argc, argv);
  if (!parsed.options) {
    return parsed.exitCode;
  }
  const DesktopOptions& options = *parsed.options;
  Device::setPlatform(options.platform);
  applyServers(options);
  bool kept = false;
  if (options.gallery.empty() && options.modelGallery.empty()) {
    kept = openSaves(options);
  } else {
    // The galleries play scenes from their start: the player's own game stays untouched.
    Preferences::open(":memory:");
  }
  spdlog::info("platform: {}", DesktopPlatform::name(options.platform));
  spdlog::info("language: {}", KesLocal::chooseLanguage(options.language));
  const int exitCode = run(options, kept);
  // Last: what the scene saved while it was torn down is on disk.
  Preferences::close();
  return exitCode;
}
