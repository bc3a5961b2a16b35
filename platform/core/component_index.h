#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {

// The components of each type a scene has been asked for, kept in scene order (objects in
// creation order, then each object's components in order), so that finding the components
// of a type walks only those instead of every component of the scene.
class ComponentIndex {
 public:
  struct Member {
    Component* component;
    void* typed;  // the component as the indexed type
  };

  // A type can be indexed unless transforms could be of it: a transform can be replaced
  // without the scene hearing of it.
  template <class T>
  static constexpr bool kIndexable =
      !std::is_base_of_v<Transform, T> && !std::is_base_of_v<T, Transform>;

  // The indexed components of T; the first ask reads them from `objects`.
  template <class T>
  const std::vector<Member>& Of(const std::vector<std::unique_ptr<GameObject>>& objects) {
    static_assert(kIndexable<T>);
    auto found = m_TrackOfType.find(&typeid(T));
    if (found != m_TrackOfType.end())
      return m_Tracks[found->second].members;
    Track track{[](Component& component) -> void* { return ObjectCast<T>(&component); }, {}};
    for (const auto& object : objects) {
      for (const auto& component : object->components()) {
        if (void* typed = track.cast(*component))
          track.members.push_back({component.get(), typed});
      }
    }
    m_TrackOfType[&typeid(T)] = m_Tracks.size();
    m_Tracks.push_back(std::move(track));
    m_TracksOfExactType.clear();  // the new type may match classes already seen
    return m_Tracks.back().members;
  }

  // A component newly attached to an object of the scene.
  void Add(Component& component);
  // Components leaving the scene, in scene order; each track drops only its own of them.
  void Remove(const std::vector<Component*>& gone);

  // Objects in creation order, then each object's components in their order.
  static bool InSceneOrder(const Component& a, const Component& b);

 private:
  struct Track {
    void* (*cast)(Component&);
    std::vector<Member> members;
  };
  // The tracks the component's exact class belongs to.
  const std::vector<std::size_t>& TracksOf(Component& component);

  std::vector<Track> m_Tracks;
  // Keyed by type_info addresses: one program, so each type has exactly one.
  std::unordered_map<const std::type_info*, std::size_t> m_TrackOfType;
  // For each exact class attached so far, the tracks it belongs to.
  std::unordered_map<const std::type_info*, std::vector<std::size_t>> m_TracksOfExactType;
};

}  // namespace engine
