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
// Set once this thread's listeners are destroyed: a static game's subscription may end
// after them, at exit, and then has nothing left to leave.
thread_local bool tl_Gone = false;
struct Listeners {
  std::vector<Listener> list;
  int lastId = 0;
  ~Listeners() { tl_Gone = true; }
};
// The listeners of the game on this thread.
Listeners& listeners() {
  thread_local Listeners l;
  return l;
}
void leave(int id) {
  if (!tl_Gone) {
    std::erase_if(listeners().list, [id](const Listener& l) { return l.id == id; });
  }
}
}  // namespace

Subscription::Subscription(std::function<void(Event)> listener) : mn_Id(++listeners().lastId) {
  listeners().list.push_back({mn_Id, std::move(listener)});
}

Subscription::~Subscription() { leave(mn_Id); }

Subscription::Subscription(Subscription&& other) noexcept : mn_Id(std::exchange(other.mn_Id, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    leave(mn_Id);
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
