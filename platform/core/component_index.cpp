#include "platform/core/component_index.h"

namespace engine {
namespace {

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

void ComponentIndex::Add(Component& component) {
  if (m_Tracks.empty())
    return;
  auto [entry, isNew] = m_TracksOfExactType.try_emplace(&typeid(component));
  if (isNew) {
    for (std::size_t i = 0; i < m_Tracks.size(); ++i) {
      if (m_Tracks[i].cast(component))
        entry->second.push_back(i);
    }
  }
  for (std::size_t i : entry->second) {
    Track& track = m_Tracks[i];
    const Member member{&component, track.cast(component)};
    // Nearly always the newest component of the scene: it goes at the end.
    auto place = track.members.end();
    while (place != track.members.begin() && InSceneOrder(component, *std::prev(place)->component))
      --place;
    track.members.insert(place, member);
  }
}

}  // namespace engine
