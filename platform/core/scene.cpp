/*
 * Creates game objects, takes their behaviours through Awake, Start and the per-frame hooks, and
 * removes them in a deferred pass. Attaching a component gives it a rising order number and enters
 * behaviours in the lists for their hooks, so those lists stay sorted by that number, which
 * removal needs for its binary search. Destroy only marks components and queues them in m_Dying;
 * FlushDestroyed later runs OnDestroy and then drops them from the lists, the index and finally
 * their objects, which frees them.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/sorted_erase.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool running)
    : m_Name(std::move(name)), m_BuildIndex(buildIndex), m_Running(running) {}

Scene::~Scene() {
  TearDown();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = object.get();
  raw->m_Scene = this;
  if (parent)
    raw->transform()->SetParent(parent, false);
  // Instance IDs only rise and objects are only appended, which keeps m_Objects sorted by ID for
  // the search in RemoveFromObjects.
  m_Objects.push_back(std::move(object));
  return raw;
}

void Scene::Destroy(Object* target) {
  if (!target)
    return;
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    MarkDestroyed(*object);
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    // A transform goes only with its object.
    if (component->IsTransform())
      return;
    MarkDestroyed(*component);
  }
}

void Scene::MarkDestroyed(Component& component) {
  // A component destroyed by itself and again with its object must be queued once, or OnDestroy
  // would run twice for it.
  if (component.m_Destroying)
    return;
  component.m_Destroying = true;
  if (GameObject* object = component.gameObject())
    object->BranchChanged();
  m_Dying.push_back(&component);
}

// The object itself is not queued: its transform, marked here with the other components, stands
// for it in m_Dying. Children follow recursively, so a whole branch is marked in one call.
void Scene::MarkDestroyed(GameObject& object) {
  object.m_Destroying = true;
  for (const auto& component : object.m_Components)
    MarkDestroyed(*component);
  Transform* transform = object.transform();
  for (int i = 0; i < transform->childCount(); ++i)
    MarkDestroyed(*transform->GetChild(i)->gameObject());
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : m_Objects) {
    if (!object->transform()->parent())
      roots.push_back(object.get());
  }
  return roots;
}

// Looks at the component alone; callers test whether its object is active. Only behaviours can be
// disabled, so other components count as active until marked.
bool Scene::IsActiveComponent(const Component& component) {
  if (component.IsBeingDestroyed())
    return false;
  return !component.IsBehaviour() || static_cast<const Behaviour&>(component).enabled();
}

void Scene::OnComponentAttached(Component& component) {
  component.m_AttachOrder = ++m_AttachCount;
  m_Index.Add(component);
  // In a scene that is not running, a component is indexed but enters no hook list, so nothing
  // calls it.
  if (!component.IsBehaviour() || !m_Running)
    return;
  auto* behaviour = static_cast<Behaviour*>(&component);
  m_Behaviours.push_back(behaviour);
  if (behaviour->m_Hooks.fixedUpdate)
    m_FixedUpdaters.push_back(behaviour);
  if (behaviour->m_Hooks.update)
    m_Updaters.push_back(behaviour);
  if (behaviour->m_Hooks.lateUpdate)
    m_LateUpdaters.push_back(behaviour);
  // Inactive behaviours are listed too and stay here until RunStarts finds them awoken, active and
  // enabled.
  m_Unstarted.push_back(behaviour);
  if (m_BuildDepth > 0) {
    m_AwaitingAwake.push_back(behaviour);
  } else {
    AwakeIfReady(*behaviour);
  }
}

// Gives Awake to behaviours that were passed over while their object was inactive. During a build
// nothing is lost by returning, because EndBuild tests the waiting behaviours itself.
void Scene::OnActivated(GameObject& object) {
  if (!m_Running || m_BuildDepth > 0)
    return;
  for (Behaviour* behaviour : object.GetComponentsInChildren<Behaviour>())
    AwakeIfReady(*behaviour);
}

void Scene::AwakeIfReady(Behaviour& behaviour) {
  if (behaviour.m_Awoken || !behaviour.gameObject()->activeInHierarchy())
    return;
  // Set before the call, so that an activation made inside Awake cannot run it a second time.
  behaviour.m_Awoken = true;
  behaviour.Awake();
}

void Scene::EndBuild() {
  if (--m_BuildDepth > 0)
    return;
  // Taken into a local list because an Awake may open a build of its own and add to
  // m_AwaitingAwake during the loop.
  std::vector<Behaviour*> waiting = std::move(m_AwaitingAwake);
  m_AwaitingAwake.clear();
  for (Behaviour* behaviour : waiting) {
    if (!behaviour->IsBeingDestroyed())
      AwakeIfReady(*behaviour);
  }
}

// Components created while a stage runs take part from the next frame on.
template <class Hook>
void Scene::ForEachRunning(const std::vector<Behaviour*>& behaviours, Hook hook) {
  const size_t count = behaviours.size();
  // Indexed rather than iterated: a hook that creates a behaviour can grow the list and move its
  // storage.
  for (size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = behaviours[i];
    if (behaviour->m_Started && behaviour->isActiveAndEnabled())
      hook(*behaviour);
  }
}

void Scene::RunStarts() {
  // A behaviour attached by another's Start lies beyond this count and waits for the next call.
  const size_t count = m_Unstarted.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = m_Unstarted[i];
    if (behaviour->m_Awoken && !behaviour->m_Started && behaviour->isActiveAndEnabled()) {
      behaviour->m_Started = true;
      behaviour->Start();
    }
  }
  std::erase_if(m_Unstarted, [](const Behaviour* behaviour) { return behaviour->m_Started; });
}

void Scene::RunFixedStep(float deltaTime) {
  ForEachRunning(m_FixedUpdaters, [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
  for (SceneService* service : m_ServiceOrder)
    service->FixedStep(*this, deltaTime);
}

void Scene::RunUpdate() {
  ForEachRunning(m_Updaters, [](Behaviour& behaviour) { behaviour.Update(); });
}

void Scene::RunLateUpdate() {
  ForEachRunning(m_LateUpdaters, [](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

// Each round handles what was marked before it began, and the loop ends once a round's OnDestroy
// calls mark nothing more.
void Scene::FlushDestroyed() {
  while (!m_Dying.empty()) {
    // Teardown runs in scene order whatever order things were marked in.
    std::vector<Component*> dying = std::move(m_Dying);
    m_Dying.clear();
    std::sort(dying.begin(), dying.end(), [](const Component* a, const Component* b) {
      return ComponentIndex::InSceneOrder(*a, *b);
    });
    // Teardown may destroy more; those go in the next round.
    std::vector<Behaviour*> behaviours;
    for (Component* component : dying) {
      component->m_TornDown = true;
      if (!component->IsBehaviour())
        continue;
      auto* behaviour = static_cast<Behaviour*>(component);
      behaviours.push_back(behaviour);
      // A behaviour that never had Awake gets no OnDestroy either.
      if (behaviour->m_Awoken)
        behaviour->OnDestroy();
    }
    // The lists and the index hold plain pointers, so they are cleared before RemoveFromObjects
    // frees the components.
    RemoveFromLists(behaviours);
    m_Index.Remove(dying);
    RemoveFromObjects(dying);
  }
}

void Scene::RemoveFromLists(std::vector<Behaviour*>& behaviours) {
  // EraseSorted searches onward from its last hit, so the items must be in the lists' own order.
  // Given attach orders 7 then 3, the search for 3 would begin after 7 and miss it.
  std::sort(behaviours.begin(), behaviours.end(), [](const Behaviour* a, const Behaviour* b) {
    return a->m_AttachOrder < b->m_AttachOrder;
  });
  const auto before = [](const Behaviour* listed, const Behaviour* gone) {
    return listed->m_AttachOrder < gone->m_AttachOrder;
  };
  const auto same = [](const Behaviour* listed, const Behaviour* gone) { return listed == gone; };
  // A behaviour missing from a list, such as one without an Update hook, is simply skipped there.
  for (auto* list : {&m_Behaviours, &m_FixedUpdaters, &m_Updaters, &m_LateUpdaters, &m_Unstarted,
                     &m_AwaitingAwake})
    EraseSorted(*list, behaviours, before, same);
}

// `dying` is in scene order, so the components of one object come together and the objects
// that go come in the order of m_Objects.
void Scene::RemoveFromObjects(const std::vector<Component*>& dying) {
  // Both tests are needed: an object marked by an OnDestroy of this round has m_Destroying set,
  // but its transform is not torn down until the next round.
  auto gone = [](const GameObject& object) {
    return object.m_Destroying && object.transform()->m_TornDown;
  };
  // Each surviving parent drops its departing children in one pass, and a child that goes
  // with its parent just lets go: a wide hierarchy leaves in linear time.
  std::vector<Transform*> keptParents;
  std::vector<GameObject*> goneObjects;
  const GameObject* previous = nullptr;
  for (Component* component : dying) {
    GameObject* object = component->gameObject();
    if (object == previous)
      continue;
    previous = object;
    if (gone(*object)) {
      goneObjects.push_back(object);
      Transform* own = object->transform();
      if (own->m_Parent && !gone(*own->m_Parent->gameObject()))
        keptParents.push_back(own->m_Parent);
      // The cleared link is also how the pass over keptParents recognises which children to drop.
      own->m_Parent = nullptr;
      continue;
    }
    std::erase_if(object->m_Components,
                  [](const std::unique_ptr<Component>& kept) { return kept->m_TornDown; });
  }
  // A parent that loses several children is listed once for each; sorting brings the repeats
  // together for unique.
  std::sort(keptParents.begin(), keptParents.end());
  keptParents.erase(std::unique(keptParents.begin(), keptParents.end()), keptParents.end());
  for (Transform* parent : keptParents) {
    std::erase_if(parent->m_Children,
                  [parent](Transform* child) { return child->m_Parent != parent; });
    parent->gameObject()->BranchChanged();
  }
  if (!keptParents.empty())
    GameObject::HierarchyChanged();
  // Runs last because it frees the objects, which the steps above still read through their
  // transforms.
  EraseSorted(
      m_Objects, goneObjects,
      [](const std::unique_ptr<GameObject>& listed, const GameObject* object) {
        return listed->GetInstanceID() < object->GetInstanceID();
      },
      [](const std::unique_ptr<GameObject>& listed, const GameObject* object) {
        return listed.get() == object;
      });
}

void Scene::RunQuit() {
  for (Behaviour* behaviour : m_Behaviours) {
    if (behaviour->m_Awoken)
      behaviour->OnApplicationQuit();
  }
}

void Scene::TearDown() {
  for (const auto& object : m_Objects)
    Destroy(object.get());
  // OnDestroy hooks run here while the routines and services still exist; clearing those first
  // would leave the hooks without them.
  FlushDestroyed();
  m_Routines.Clear();
  m_Services.clear();
  m_ServiceOrder.clear();
}

}  // namespace engine
