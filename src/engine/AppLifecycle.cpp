#include "platform/AppLifecycle.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace AppLifecycle {
namespace {
struct Listener {
  int id;
  std::function<void(Event)> call;
};
struct Listeners {
  std::vector<Listener> list;
  int lastId = 0;
};
// The listeners of the game on this thread.
Listeners& listeners() {
  thread_local Listeners l;
  return l;
}
}  // namespace

Subscription::Subscription(std::function<void(Event)> listener) : mn_Id(++listeners().lastId) {
  listeners().list.push_back({mn_Id, std::move(listener)});
}

Subscription::~Subscription() {
  std::erase_if(listeners().list, [this](const Listener& l) { return l.id == mn_Id; });
}

Subscription::Subscription(Subscription&& other) noexcept : mn_Id(std::exchange(other.mn_Id, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    std::erase_if(listeners().list, [this](const Listener& l) { return l.id == mn_Id; });
    mn_Id = std::exchange(other.mn_Id, 0);
  }
  return *this;
}

void notify(Event event) {
  // Copy first: a listener may subscribe or leave while it runs; one that left is
  // not called.
  const std::vector<Listener> now = listeners().list;
  for (const Listener& l : now) {
    const auto& list = listeners().list;
    if (std::any_of(list.begin(), list.end(), [&](const Listener& x) { return x.id == l.id; })) {
      l.call(event);
    }
  }
}
}  // namespace AppLifecycle
