/*
 * Keeps the component list of each track in scene order while components come and go. Adding and
 * removing both ask TracksOf where a component belongs, so the casts that decide it run once per
 * exact class between cache resets. The order is read from the components' objects, so a component
 * must still be attached to its object when Remove is called.
 */
#include "platform/core/component_index.h"

#include "platform/core/sorted_erase.h"

namespace engine {
namespace {

// A component that is not in its object's list gets the list's size, and so sorts after those that
// are.
std::size_t IndexInObject(const Component& component) {
  const auto& components = component.gameObject()->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (components[i].get() == &component)
      return i;
  }
  return components.size();
}

}  // namespace

bool ComponentIndex::InSceneOrder(const Component& a, const Component& b) {
  const GameObject& objectA = *a.gameObject();
  const GameObject& objectB = *b.gameObject();
  // A scene makes its objects one after another, so their ids follow its order.
  if (&objectA != &objectB)
    return objectA.GetInstanceID() < objectB.GetInstanceID();
  return IndexInObject(a) < IndexInObject(b);
}

// One instance answers for its whole class, as the track casts depend on the exact class alone.
// The reference stays valid until Of clears the cache.
const std::vector<std::size_t>& ComponentIndex::TracksOf(Component& component) {
  auto [entry, isNew] = m_TracksOfExactType.try_emplace(&typeid(component));
  if (isNew) {
    for (std::size_t i = 0; i < m_Tracks.size(); ++i) {
      if (m_Tracks[i].cast(component))
        entry->second.push_back(i);
    }
  }
  return entry->second;
}

void ComponentIndex::Add(Component& component) {
  if (m_Tracks.empty())
    return;
  for (std::size_t i : TracksOf(component)) {
    Track& track = m_Tracks[i];
    const Member member{&component, track.cast(component)};
    // Nearly always the newest component of the scene: it goes at the end.
    auto place = track.members.end();
    // A component added to an older object steps back past newer ones: with members on objects 3,
    // 5 and 8, a new one on object 5 passes 8 and stops behind those already on 5.
    while (place != track.members.begin() && InSceneOrder(component, *std::prev(place)->component))
      --place;
    track.members.insert(place, member);
  }
}

void ComponentIndex::Remove(const std::vector<Component*>& gone) {
  if (m_Tracks.empty())
    return;
  // Splitting `gone` keeps its order, so each track's share is sorted the same way as the track's
  // members.
  std::vector<std::vector<Component*>> goneOfTrack(m_Tracks.size());
  for (Component* component : gone) {
    for (std::size_t i : TracksOf(*component))
      goneOfTrack[i].push_back(component);
  }
  for (std::size_t i = 0; i < m_Tracks.size(); ++i) {
    EraseSorted(
        m_Tracks[i].members, goneOfTrack[i],
        [](const Member& member, const Component* component) {
          return InSceneOrder(*member.component, *component);
        },
        [](const Member& member, const Component* component) {
          return member.component == component;
        });
  }
}

}  // namespace engine
