#pragma once
#include <algorithm>
#include <vector>

#include "engine/BehaviourAccess.h"

// The behaviours one per-frame hook (update, late update) is called on, in creation
// order. A behaviour leaves when it turns out to have nothing to do and joins again when
// it has; joining takes effect at the next walk, so a walk never sees its list change.
class HookList {
 public:
  using Flag = bool& (*)(Behaviour*);
  explicit HookList(Flag onList) : mf_OnList(onList) {}

  void join(Behaviour* b) {
    if (!mf_OnList(b)) {
      mf_OnList(b) = true;
      mlst_Joining.push_back(b);
    }
  }

  // Calls `visit` on each member; one that `visit` answers false to leaves the list.
  template <typename Visit>
  void walk(Visit visit) {
    mergeJoining();
    bool left = false;
    const size_t count = mlst_Members.size();
    for (size_t i = 0; i < count; ++i) {
      Behaviour* b = mlst_Members[i];
      if (!visit(b)) {
        mf_OnList(b) = false;
        mlst_Members[i] = nullptr;
        left = true;
      }
    }
    if (left) {
      std::erase(mlst_Members, nullptr);
    }
  }

  // Drops the destroyed before they are freed.
  void forgetDestroyed() {
    auto dead = [](Behaviour* b) { return BehaviourAccess::destroyed(b); };
    std::erase_if(mlst_Members, dead);
    std::erase_if(mlst_Joining, dead);
  }

 private:
  void mergeJoining() {
    if (mlst_Joining.empty()) {
      return;
    }
    auto byAge = [](Behaviour* a, Behaviour* b) {
      return BehaviourAccess::sequence(a) < BehaviourAccess::sequence(b);
    };
    std::sort(mlst_Joining.begin(), mlst_Joining.end(), byAge);
    const auto middle = static_cast<std::ptrdiff_t>(mlst_Members.size());
    mlst_Members.insert(mlst_Members.end(), mlst_Joining.begin(), mlst_Joining.end());
    mlst_Joining.clear();
    std::inplace_merge(mlst_Members.begin(), mlst_Members.begin() + middle, mlst_Members.end(), byAge);
  }

  Flag mf_OnList;
  std::vector<Behaviour*> mlst_Members;
  std::vector<Behaviour*> mlst_Joining;
};
