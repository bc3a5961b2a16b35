#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_Calls;

class Labelled : public Behaviour {
 public:
  std::string label;
};
class EveryHook : public Labelled {
 public:
  void FixedUpdate() override { g_Calls.push_back("F " + label); }
  void Update() override { g_Calls.push_back("U " + label); }
  void LateUpdate() override { g_Calls.push_back("L " + label); }
};
class LateHook : public Labelled {
 public:
  void LateUpdate() override { g_Calls.push_back("L " + label); }
};
// Takes another object with it, so that a flush has a second round.
class Taker : public Labelled {
 public:
  Ref<GameObject> m_Takes;
  bool awoken = false;
  void Awake() override { awoken = true; }
  void Update() override { g_Calls.push_back("U " + label); }
  void OnDestroy() override { Destroy(m_Takes.get()); }
};

char KindOf(const Labelled& behaviour) {
  if (dynamic_cast<const EveryHook*>(&behaviour))
    return 'E';
  return dynamic_cast<const LateHook*>(&behaviour) ? 'L' : 'T';
}

// What the scene should hold, kept by plain bookkeeping: every object and behaviour ever
// made, in the order made, and which of them are gone.
struct Model {
  struct Made {
    Labelled* behaviour;
    int object;
    char kind;  // 'E' every hook, 'L' late only, 'T' taker
    bool gone = false;
  };
  struct Node {
    GameObject* object;
    int parent;
    bool gone = false;
  };
  std::vector<Node> objects;
  std::vector<Made> behaviours;  // in attach order
  std::map<const GameObject*, int> objectIndex;

  int AddObject(GameObject* object, int parent) {
    objects.push_back({object, parent});
    objectIndex[object] = static_cast<int>(objects.size()) - 1;
    return static_cast<int>(objects.size()) - 1;
  }
  // A copy, as Instantiate makes it: each object before its children, each with its
  // components in order.
  void AddCopy(GameObject* object, int parent) {
    const int index = AddObject(object, parent);
    object->SetName("o" + std::to_string(index));
    for (const auto& component : object->components()) {
      if (auto* labelled = dynamic_cast<Labelled*>(component.get()))
        AddBehaviour(labelled, KindOf(*labelled));
    }
    Transform* own = object->transform();
    for (int i = 0; i < own->childCount(); ++i)
      AddCopy(own->GetChild(i)->gameObject(), index);
  }
  void AddBehaviour(Labelled* behaviour, char kind) {
    behaviour->label = "b" + std::to_string(behaviours.size());
    behaviours.push_back({behaviour, objectIndex.at(behaviour->gameObject()), kind});
  }
  void Attach(int object, char kind) {
    GameObject& target = *objects[object].object;
    if (kind == 'E')
      AddBehaviour(target.AddComponent<EveryHook>(), kind);
    else if (kind == 'L')
      AddBehaviour(target.AddComponent<LateHook>(), kind);
    else
      AddBehaviour(target.AddComponent<Taker>(), kind);
  }

  void GoObject(int object) {
    if (objects[object].gone)
      return;
    objects[object].gone = true;
    for (Made& made : behaviours) {
      if (made.object == object)
        GoBehaviour(made);
    }
    for (size_t i = 0; i < objects.size(); ++i) {
      if (objects[i].parent == object)
        GoObject(static_cast<int>(i));
    }
  }
  void GoBehaviour(Made& made) {
    if (made.gone)
      return;
    made.gone = true;
    // Only a taker that was created has a teardown to run.
    const auto* taker = made.kind == 'T' ? static_cast<Taker*>(made.behaviour) : nullptr;
    if (taker && taker->awoken && taker->m_Takes)
      GoObject(objectIndex.at(taker->m_Takes.get()));
  }

  bool Runs(const Made& made) const { return !made.gone && made.behaviour->isActiveAndEnabled(); }
  std::vector<std::string> StageCalls(const char* stage, const std::string& kinds) const {
    std::vector<std::string> calls;
    for (const Made& made : behaviours) {
      if (Runs(made) && kinds.find(made.kind) != std::string::npos)
        calls.push_back(std::string(stage) + " " + made.behaviour->label);
    }
    return calls;
  }
  // One frame of hooks with `fixedSteps` physics steps, in the frame's stage order.
  std::vector<std::string> FrameCalls(size_t fixedSteps) const {
    std::vector<std::string> frame;
    for (size_t i = 0; i < fixedSteps; ++i) {
      for (const std::string& call : StageCalls("F", "E"))
        frame.push_back(call);
    }
    for (const std::string& call : StageCalls("U", "ET"))
      frame.push_back(call);
    for (const std::string& call : StageCalls("L", "EL"))
      frame.push_back(call);
    return frame;
  }
  // The active ones of a kind in scene order: objects as made, then the object's own order.
  std::vector<std::string> FoundOfKind(char kind) const {
    std::vector<const Made*> found;
    for (const Made& made : behaviours) {
      if (Runs(made) && made.kind == kind)
        found.push_back(&made);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Made* a, const Made* b) { return a->object < b->object; });
    std::vector<std::string> labels;
    for (const Made* made : found)
      labels.push_back(made->behaviour->label);
    return labels;
  }
};

template <class T>
std::vector<std::string> Found(const Scene& scene) {
  std::vector<std::string> found;
  for (T* component : scene.FindObjectsOfType<T>())
    found.push_back(component->label);
  return found;
}

class SceneRemovalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Calls.clear();
    TypeRegistry::Global().AddComponent<EveryHook>("RemovalEveryHook");
    TypeRegistry::Global().AddComponent<LateHook>("RemovalLateHook");
    TypeRegistry::Global().AddComponent<Taker>("RemovalTaker");
  }

  int Make(int parent) {
    Transform* under = parent < 0 ? nullptr : model.objects[parent].object->transform();
    GameObject* object = world.Create("o" + std::to_string(model.objects.size()), under);
    const int index = model.AddObject(object, parent);
    const int count = static_cast<int>(random() % 3);
    for (int i = 0; i < count; ++i)
      model.Attach(index, "EEL"[random() % 3]);
    return index;
  }
  std::vector<int> Alive() const {
    std::vector<int> alive;
    for (size_t i = 0; i < model.objects.size(); ++i) {
      if (!model.objects[i].gone)
        alive.push_back(static_cast<int>(i));
    }
    return alive;
  }
  int Pick(const std::vector<int>& from) { return from[random() % from.size()]; }

  // Everything the scene answers after a flush must be what plain bookkeeping says.
  void ExpectTheSceneHoldsWhatStays(int round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::string> objects;
    for (const auto& object : world.scene().objects())
      objects.push_back(object->name());
    std::vector<std::string> expected;
    for (const Model::Node& node : model.objects) {
      if (!node.gone)
        expected.push_back(node.object->name());
    }
    ASSERT_EQ(objects, expected);
    for (int index : Alive()) {
      std::vector<std::string> children;
      Transform* own = model.objects[index].object->transform();
      for (int i = 0; i < own->childCount(); ++i)
        children.push_back(own->GetChild(i)->gameObject()->name());
      std::vector<std::string> expectedChildren;
      for (const Model::Node& node : model.objects) {
        if (!node.gone && node.parent == index)
          expectedChildren.push_back(node.object->name());
      }
      EXPECT_EQ(children, expectedChildren) << model.objects[index].object->name();
    }
    EXPECT_EQ(Found<EveryHook>(world.scene()), model.FoundOfKind('E'));
    EXPECT_EQ(Found<LateHook>(world.scene()), model.FoundOfKind('L'));
    g_Calls.clear();
    // A frame of 1/60 s holds one physics step of 0.02 s or none.
    world.Step();
    const std::vector<std::string> fixed = model.FrameCalls(1);
    if (g_Calls == fixed) {
      ++framesWithAPhysicsStep;
    } else {
      EXPECT_EQ(g_Calls, model.FrameCalls(0));
    }
  }

  testsupport::SceneFixture world;
  Model model;
  std::mt19937 random{23};
  int framesWithAPhysicsStep = 0;
};

// Removal at the end of a frame takes out exactly what was destroyed: objects, single
// components, whole branches and what a teardown destroys in turn, among objects made at
// every stage (running, not yet started, asleep, copied in a build). Every list the scene
// keeps (objects, children, each stage's callers, the lookups by type) holds what stays,
// in its order.
TEST_F(SceneRemovalTest, EveryListKeepsWhatStaysInOrderAfterEachRemoval) {
  for (int i = 0; i < 30; ++i) {
    const std::vector<int> alive = Alive();
    Make(alive.empty() || random() % 3 == 0 ? -1 : Pick(alive));
  }
  world.Step();
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < 6; ++i) {
      const std::vector<int> alive = Alive();
      Make(alive.empty() || random() % 2 == 0 ? -1 : Pick(alive));
    }
    std::vector<int> alive = Alive();
    // A taker on one object takes another when it goes.
    const int takerOn = Pick(alive);
    model.Attach(takerOn, 'T');
    static_cast<Taker*>(model.behaviours.back().behaviour)->m_Takes =
        model.objects[Pick(alive)].object;
    // A copy made inside a build, whose behaviours wait for the build to end.
    const GameObject& original = *model.objects[Pick(alive)].object;
    model.AddCopy(Instantiate(original, nullptr), -1);
    alive = Alive();
    // Some sleep; asleep, they are neither called nor found, and the ones made asleep are
    // not started.
    for (int i = 0; i < 2; ++i)
      model.objects[Pick(alive)].object->SetActive(random() % 2 == 0);
    for (int i = 0; i < 4; ++i) {
      const int doomed = Pick(alive);
      Destroy(model.objects[doomed].object);
      model.GoObject(doomed);
    }
    for (int i = 0; i < 4; ++i) {
      Model::Made& made = model.behaviours[random() % model.behaviours.size()];
      if (made.gone)
        continue;
      Destroy(made.behaviour);
      model.GoBehaviour(made);
    }
    world.Step();
    ExpectTheSceneHoldsWhatStays(round);
    if (HasFatalFailure())
      return;
  }
  for (int index : Alive()) {
    Destroy(model.objects[index].object);
    model.GoObject(index);
  }
  world.Step();
  EXPECT_GT(framesWithAPhysicsStep, 0);
  EXPECT_TRUE(world.scene().objects().empty());
  EXPECT_TRUE(world.scene().FindObjectsOfType<Labelled>().empty());
}

}  // namespace
