#pragma once
#include <functional>

// What the platform tells the game about the app's own life. A phone may stop an app in
// the background without another word, and a closed window takes the game with it, so
// the game keeps what it must before either: listeners run at once, on the game thread.
namespace AppLifecycle {
enum class Event {
  WillGoToBackground,  // minimised, another app in front, the screen switched off
  WillQuit,            // the window closed, the quit popup's quit, a termination signal
  DidComeToForeground,  // back in front (from the store page, another app, a minimised window)
};

// A listener while it is held; dropping it stops the notifications.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void(Event)> listener);
  ~Subscription();
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;

 private:
  int mn_Id = 0;
};

// The platform's side: tells every listener, in the order they subscribed.
void notify(Event event);
}  // namespace AppLifecycle
