#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {

// The components of type T that ForEachComponentInChildren finds on one object's branch, in
// its order, kept between calls while nothing changed what such a walk finds: for effects
// that touch the same branch every frame for a while. It keeps Refs, not
// pointers: the list outlives the frame it was taken in.
template <class T>
class BranchComponents {
 public:
  // The visit must not change the hierarchy or add or remove components.
  template <class Visit>
  void ForEach(const GameObject& object, Visit&& visit) {
    if (m_Object != object.GetInstanceID() || m_TakenAt != object.branchChangedAt() ||
        m_Active != object.activeInHierarchy()) {
      m_Found.clear();
      object.ForEachComponentInChildren<T>([this](T* found) { m_Found.push_back(found); });
      m_Object = object.GetInstanceID();
      m_TakenAt = object.branchChangedAt();
      m_Active = object.activeInHierarchy();
    }
    for (const Ref<T>& found : m_Found)
      visit(found.get());
  }

 private:
  int m_Object = 0;  // instance ids start at 1
  std::uint64_t m_TakenAt = 0;
  bool m_Active = false;
  std::vector<Ref<T>> m_Found;
};

}  // namespace engine
