/*
 * Tests the object model and its frame: lifetime, hierarchy, component lookup, stage hooks,
 * coroutines, copying, events and loading from data. Most tests build a small scene through the
 * fixture, change it, and step whole frames, since destroyed things leave only when a frame ends.
 * Components write their hook calls to one shared log, and comparing that log as a whole checks
 * both what ran and in which order. The data tests write files to a temporary folder and compare
 * the start of the load error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/ui/rect_transform.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// Logs its creation, start and teardown with the object's name. It overrides none of the per-frame
// stages, so a step adds nothing more once it has started.
class Probe : public Behaviour {
 public:
  Ref<GameObject> m_Target;
  Ref<Probe> m_Buddy;
  float m_Speed = 1;
  // One log for the whole program, written by the other test components too, so that calls from
  // different types can be compared in one order. It outlives a test and has to be cleared between
  // them.
  static inline std::vector<std::string> calls;

  // The names given here are the keys a data file uses: the loading test has m_Speed recognised
  // and m_Sped refused. The base class visits its own fields first.
  void Visit(FieldVisitor& v) override {
    Behaviour::Visit(v);
    v.Field("m_Target", m_Target);
    v.Field("m_Buddy", m_Buddy);
    v.Field("m_Speed", m_Speed);
  }
  void Awake() override { calls.push_back("Awake " + gameObject()->name()); }
  void Start() override { calls.push_back("Start " + gameObject()->name()); }
  void OnDestroy() override { calls.push_back("OnDestroy " + gameObject()->name()); }
};

// Stage hooks that say who ran, for the stages their types override.
class LateOnly : public Behaviour {
 public:
  void LateUpdate() override { Probe::calls.push_back("LateUpdate " + gameObject()->name()); }
};
// Overrides nothing itself, so its LateUpdate is found only if inherited overrides count.
class LateByInheritance : public LateOnly {};
// Adds two stages to the inherited LateUpdate, which makes it log in three stages of one frame.
class EveryStage : public LateOnly {
 public:
  void FixedUpdate() override { Probe::calls.push_back("FixedUpdate " + gameObject()->name()); }
  void Update() override { Probe::calls.push_back("Update " + gameObject()->name()); }
};

// Makes the two types known by name, which data files and CreateComponent need. As a fixture
// member it runs again for each test, on the same global registry, so registering a name twice has
// to work.
struct Registered {
  Registered() {
    TypeRegistry::Global().AddComponent<Probe>("Probe");
    TypeRegistry::Global().AddComponent<EveryStage>("EveryStage");
  }
};

class CoreTest : public ::testing::Test {
 protected:
  // Clears what an earlier test logged; without this the comparisons of the whole log would depend
  // on the order of tests.
  void SetUp() override { Probe::calls.clear(); }
  Registered registered;
  testsupport::SceneFixture world;
};

TEST_F(CoreTest, DestroyedObjectExistsUntilTheFrameEndsThenItsRefsReadEmpty) {
  GameObject* object = world.Create("Doomed");
  Ref<Probe> probe = object->AddComponent<Probe>();
  Ref<GameObject> ref = object;
  Destroy(object);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(probe);
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  // Although it was destroyed before its first frame, the object still gets its Start in that
  // frame, and OnDestroy only at the end.
  EXPECT_EQ(Probe::calls,
            (std::vector<std::string>{"Awake Doomed", "Start Doomed", "OnDestroy Doomed"}));
}

TEST_F(CoreTest, DestroyingAParentTakesItsChildren) {
  GameObject* parent = world.Create("Parent");
  // Held by Ref, because the child is gone after the step and a plain pointer could not be asked.
  Ref<GameObject> child = world.Create("Child", parent->transform());
  Destroy(parent);
  world.Step();
  EXPECT_FALSE(child);
}

// A load that cannot happen is refused at the ask, before the running scene is torn down.
TEST_F(CoreTest, LoadingASceneOutsideTheBuildListKeepsTheRunningScene) {
  const Scene* running = &world.scene();
  Ref<Probe> kept = world.Create("Kept")->AddComponent<Probe>();
  const std::vector<std::function<void()>> requests{
      [] { SceneManager::LoadScene("Nowhere"); },
      [] { SceneManager::LoadScene(2); },
      [] { SceneManager::LoadScene(-1); },
  };
  // Each request gets its own log capture, so the count of 1 means one error per request and not
  // one in total.
  for (const auto& request : requests) {
    LogCapture log;
    request();
    // A load put off to the end of the frame would happen here, so the scene is compared only
    // after the step.
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene(), running);
    EXPECT_TRUE(kept);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  // No OnDestroy and no second Awake: the object lived through the three requests untouched.
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"Awake Kept", "Start Kept"}));
}

// Children leave their parent all at once at the end of the frame; those that stay keep
// their order, and the activity of what stays still follows the hierarchy.
TEST_F(CoreTest, DestroyingEveryOtherChildKeepsTheRestInOrder) {
  GameObject* parent = world.Create("Parent");
  std::vector<GameObject*> children;
  for (int i = 0; i < 6; ++i)
    children.push_back(world.Create("Child" + std::to_string(i), parent->transform()));
  // Hangs below a child that goes, so it has to go with it although it is never destroyed by name.
  GameObject* grandchild = world.Create("Grandchild", children[1]->transform());
  Ref<GameObject> gone = grandchild;
  for (int i = 0; i < 6; i += 2)
    Destroy(children[i]);
  // With 0, 2 and 4 already marked, this leaves 3 and 5, which must move up to places 0 and 1.
  Destroy(children[1]);
  world.Step();
  EXPECT_FALSE(gone);
  ASSERT_EQ(parent->transform()->childCount(), 2);
  EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), children[3]);
  EXPECT_EQ(parent->transform()->GetChild(1)->gameObject(), children[5]);
  // Asks a child whose place in the list has changed, to see that the parent still reaches it.
  parent->SetActive(false);
  EXPECT_FALSE(children[5]->activeInHierarchy());
}

// Activity is remembered between asks; every flag and parent change must still show.
TEST_F(CoreTest, ActiveInHierarchyFollowsFlagsAndParentsAtOnce) {
  GameObject* top = world.Create("Top");
  GameObject* middle = world.Create("Middle", top->transform());
  GameObject* leaf = world.Create("Leaf", middle->transform());
  GameObject* other = world.Create("Other");
  Probe* probe = leaf->AddComponent<Probe>();
  // This first ask gives the scene an answer to remember; the changes below must each replace it.
  EXPECT_TRUE(leaf->activeInHierarchy());
  top->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_FALSE(probe->isActiveAndEnabled());
  // Top is still inactive, but Leaf no longer hangs below it and now follows Other.
  leaf->transform()->SetParent(other->transform());
  EXPECT_TRUE(leaf->activeInHierarchy());
  other->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  leaf->transform()->SetParent(nullptr);
  EXPECT_TRUE(leaf->activeInHierarchy());
  // Middle's own flag is on; the answer comes from Top, two levels up.
  leaf->transform()->SetParent(middle->transform());
  EXPECT_FALSE(leaf->activeInHierarchy());
  top->SetActive(true);
  EXPECT_TRUE(middle->activeInHierarchy());
  EXPECT_TRUE(leaf->activeInHierarchy());
  middle->SetActive(false);
  EXPECT_TRUE(top->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy());
}

// Final types are found by their exact type, the others by the class chain; both skip
// components on their way out.
TEST_F(CoreTest, GetComponentFindsFinalAndBaseTypesAlike) {
  GameObject* object = world.Create("Eye");
  EXPECT_EQ(object->GetComponent<Camera>(), nullptr);
  EXPECT_EQ(object->GetComponent<RectTransform>(), nullptr);
  Probe* probe = object->AddComponent<Probe>();
  Camera* first = object->AddComponent<Camera>();
  Camera* second = object->AddComponent<Camera>();
  EXPECT_EQ(object->GetComponent<Camera>(), first);
  // Asked by base class, the components come in the order they were added, cameras included.
  EXPECT_EQ(object->GetComponents<Behaviour>(), (std::vector<Behaviour*>{probe, first, second}));
  EXPECT_EQ(object->GetComponent<Transform>(), object->transform());
  // No step follows: a component marked for removal is passed over at once, and the second camera
  // becomes the first match.
  Destroy(first);
  EXPECT_EQ(object->GetComponent<Camera>(), second);
  EXPECT_EQ(object->GetComponents<Camera>(), std::vector<Camera*>{second});
  // The rect transform takes over as the object's transform, so asking for the base type yields it
  // as well.
  auto* rect = object->AddComponent<RectTransform>();
  EXPECT_EQ(object->GetComponent<RectTransform>(), rect);
  EXPECT_EQ(object->GetComponent<Transform>(), rect);
}

// Gathered and visited alike: depth first, an object's own before its children's, skipping
// components on their way out and, unless asked, inactive branches.
TEST_F(CoreTest, ComponentsInChildrenComeDepthFirstOwnBeforeChildren) {
  GameObject* root = world.Create("Root");
  GameObject* first = world.Create("First", root->transform());
  GameObject* firstChild = world.Create("FirstChild", first->transform());
  GameObject* hidden = world.Create("Hidden", root->transform());
  GameObject* hiddenChild = world.Create("HiddenChild", hidden->transform());
  GameObject* last = world.Create("Last", root->transform());
  Probe* a = root->AddComponent<Probe>();
  Probe* b = first->AddComponent<Probe>();
  // Marked for removal between b and c, this one must be missing from every expected list.
  Destroy(first->AddComponent<Probe>());
  Probe* c = first->AddComponent<Probe>();
  Probe* d = firstChild->AddComponent<Probe>();
  Probe* e = hidden->AddComponent<Probe>();
  Probe* f = hiddenChild->AddComponent<Probe>();
  Probe* g = last->AddComponent<Probe>();
  // Only Hidden's own flag changes; HiddenChild is inactive through its parent, which keeps both e
  // and f out.
  hidden->SetActive(false);
  struct Case {
    GameObject* from;
    bool includeInactive;
    std::vector<Probe*> expected;
  };
  // Starting at an inactive object finds nothing unless inactive ones are asked for, even its own
  // component.
  const Case cases[] = {
      {root, false, {a, b, c, d, g}},
      {root, true, {a, b, c, d, e, f, g}},
      {hidden, false, {}},
      {hidden, true, {e, f}},
      {firstChild, false, {d}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.from->name() + (test.includeInactive ? " with inactive" : ""));
    EXPECT_EQ(test.from->GetComponentsInChildren<Probe>(test.includeInactive), test.expected);
    std::vector<Probe*> visited;
    test.from->ForEachComponentInChildren<Probe>([&](Probe* probe) { visited.push_back(probe); },
                                                 test.includeInactive);
    EXPECT_EQ(visited, test.expected);
  }
}

// The scene remembers the components of each type it was asked for; what it answers later
// must still be every active one in scene order (objects as created, then each object's
// components in order), however components come, go, sleep or wake after the first ask.
TEST_F(CoreTest, FindingByTypeKeepsSceneOrderAsComponentsComeAndGo) {
  GameObject* first = world.Create("First");
  GameObject* second = world.Create("Second");
  // Asked while there are none, so the scene has an empty answer to remember and the components
  // added below must still reach it.
  EXPECT_TRUE(world.scene().FindObjectsOfType<Probe>().empty());
  EXPECT_EQ(world.scene().FindObjectOfType<Behaviour>(), nullptr);
  Probe* onSecond = second->AddComponent<Probe>();
  Probe* onFirst = first->AddComponent<Probe>();  // later, but on the earlier object
  Camera* eye = first->AddComponent<Camera>();
  Probe* alsoOnFirst = first->AddComponent<Probe>();
  EXPECT_EQ(world.scene().FindObjectsOfType<Probe>(),
            (std::vector<Probe*>{onFirst, alsoOnFirst, onSecond}));
  // The base type's list mixes probes and the camera, in each object's component order.
  EXPECT_EQ(world.scene().FindObjectsOfType<Behaviour>(),
            (std::vector<Behaviour*>{onFirst, eye, alsoOnFirst, onSecond}));
  EXPECT_EQ(world.scene().FindObjectOfType<Probe>(), onFirst);
  onFirst->SetEnabled(false);
  EXPECT_EQ(world.scene().FindObjectOfType<Probe>(), alsoOnFirst);
  Destroy(alsoOnFirst);  // leaving: no longer found, even before the frame ends
  EXPECT_EQ(world.scene().FindObjectsOfType<Probe>(), std::vector<Probe*>{onSecond});
  world.Step();
  // Disabled while its neighbour was removed, it must come back in its old place, before the one
  // on Second.
  onFirst->SetEnabled(true);
  EXPECT_EQ(world.scene().FindObjectsOfType<Probe>(), (std::vector<Probe*>{onFirst, onSecond}));
  second->SetActive(false);
  EXPECT_EQ(world.scene().FindObjectsOfType<Probe>(), std::vector<Probe*>{onFirst});
  Destroy(first);
  world.Step();
  second->SetActive(true);
  EXPECT_EQ(world.scene().FindObjectsOfType<Probe>(), std::vector<Probe*>{onSecond});
  // The only camera went with First, so a type asked for by itself for the first time must not
  // turn it up.
  EXPECT_EQ(world.scene().FindObjectsOfType<Camera>(), std::vector<Camera*>{});
}

// Teardown runs in scene order whatever order things were destroyed in, and a removal that
// spares an object leaves its other components in place.
TEST_F(CoreTest, TeardownRunsInSceneOrderWhateverTheOrderOfDestroying) {
  std::vector<GameObject*> objects;
  for (const char* name : {"A", "B", "C", "D"}) {
    objects.push_back(world.Create(name));
    objects.back()->AddComponent<Probe>();
  }
  // A second probe on B, which has to survive when the first is removed.
  Probe* kept = objects[1]->AddComponent<Probe>();
  // Gets the Start calls out of the way, so that after the clear only teardown is logged.
  world.Step();
  Probe::calls.clear();
  Destroy(objects[3]);
  Destroy(objects[1]->GetComponent<Probe>());
  Destroy(objects[0]);
  Destroy(objects[3]);  // twice: still one teardown
  world.Step();
  // Marked in the order D, B, A, D, yet torn down as A, B, D. B logs once, for the one probe it
  // lost.
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"OnDestroy A", "OnDestroy B", "OnDestroy D"}));
  EXPECT_EQ(objects[1]->GetComponents<Probe>(), std::vector<Probe*>{kept});
  std::vector<std::string> left;
  for (const auto& object : world.scene().objects())
    left.push_back(object->name());
  // B stays because only a component of it was destroyed, not the object.
  EXPECT_EQ(left, (std::vector<std::string>{"B", "C"}));
}

// The scene calls a behaviour only in the stages its type overrides; the others still run
// in creation order, whichever way the component was made.
TEST_F(CoreTest, StagesCallTheHooksEachTypeOverridesInCreationOrder) {
  // Settled at compile time from the type alone: a type with no Update, one that inherits
  // LateUpdate, and no stage claimed that nobody in the chain overrides.
  static_assert(!Behaviour::FrameHooksOf<Probe>().update);
  static_assert(Behaviour::FrameHooksOf<LateByInheritance>().lateUpdate);
  static_assert(!Behaviour::FrameHooksOf<LateByInheritance>().fixedUpdate);
  world.Create("A")->AddComponent<LateByInheritance>();
  // Made by name, so the scene gets it without its type at the call; its three stages must still
  // be known.
  world.Create("B")->Attach(TypeRegistry::Global().CreateComponent("EveryStage"));
  world.Create("C")->AddComponent<Probe>();
  world.Create("D")->AddComponent<LateOnly>();
  world.Step();  // starts; no physics step is due yet
  Probe::calls.clear();
  world.Step();  // the first physics step is due
  // Stage by stage, and within a stage by creation: A, B and D share LateUpdate, while C has no
  // stage hook and logs nothing.
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"FixedUpdate B", "Update B", "LateUpdate A",
                                                    "LateUpdate B", "LateUpdate D"}));
}

// Notes each time its routine runs, beside the stage hooks.
class RoutineProbe : public Behaviour {
 public:
  // Endless on purpose. The wait hands control back after each note; without it the first call
  // would never return.
  Routine NoteEveryFrame() {
    for (;;) {
      Probe::calls.push_back("Routine " + gameObject()->name());
      co_await NextFrame{};
    }
  }
};

// The renderer draws the frame's final state: after every hook and routine, before the
// frame's removals.
TEST_F(CoreTest, AFrameRunsPhysicsUpdateRoutinesLateUpdateRenderThenRemovals) {
  world.Create("B")->AddComponent<EveryStage>();
  auto* routines = world.Create("R")->AddComponent<RoutineProbe>();
  Ref<GameObject> doomed = world.Create("Doomed");
  world.Step();  // starts; no physics step is due yet
  // The routine runs up to its first wait right here and logs once; the clear below drops that
  // entry, so the one expected later comes from the frame.
  routines->StartCoroutine(routines->NoteEveryFrame());
  // The callback holds doomed by reference and reads it when the frame is drawn, which shows
  // whether the removals have already run.
  world.driver.loop().SetRenderer([&doomed] {
    Probe::calls.push_back(doomed ? "Render with Doomed" : "Render without Doomed");
  });
  Destroy(doomed.get());
  Probe::calls.clear();
  world.Step();  // the first physics step is due
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"FixedUpdate B", "Update B", "Routine R",
                                                    "LateUpdate B", "Render with Doomed"}));
  EXPECT_FALSE(doomed);
  // Takes the callback out while the local it refers to still exists.
  world.driver.loop().SetRenderer(nullptr);
}

TEST_F(CoreTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOthers) {
  // The original is built in the template store, not in the running scene. Its components log no
  // Awake there, so the log below holds the copy's calls alone.
  Scene& store = AssetDatabase::Templates();
  GameObject* original = store.CreateGameObject("Unit");
  GameObject* body = store.CreateGameObject("Body", original->transform());
  GameObject* outside = world.Create("Outside");
  auto* probe = original->AddComponent<Probe>();
  // Points into the copied branch, so the copy must refer to its own Body.
  probe->m_Target = body;
  probe->m_Speed = 7;
  auto* bodyProbe = body->AddComponent<Probe>();
  // Points outside the branch, so the copy must keep the very same object.
  bodyProbe->m_Target = outside;
  // A reference back up from child to root: it can be remapped only when the root's copy is known.
  bodyProbe->m_Buddy = probe;

  Probe* copy = Instantiate(*probe, Vector3(1, 2, 3), Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, probe);
  EXPECT_EQ(copy->m_Speed, 7);
  EXPECT_EQ(copy->m_Target.get(), copy->transform()->Find("Body")->gameObject());
  auto* copiedBody = copy->transform()->Find("Body")->gameObject()->GetComponent<Probe>();
  EXPECT_EQ(copiedBody->m_Buddy.get(), copy);
  EXPECT_EQ(copiedBody->m_Target.get(), outside);
  EXPECT_TRUE(Approximately(copy->transform()->position(), Vector3(1, 2, 3)));
  // Created before Instantiate returns; started only with the next frame.
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"Awake Unit", "Awake Body"}));
  world.Step();
  // Two Awake and two Start, from the copy's two probes; the originals are not started.
  EXPECT_EQ(Probe::calls.size(), 4u);
  // The store is reached through a static call and is not this test's own, so the original is
  // taken out again. Destroy marks it and the flush removes it without a frame.
  store.Destroy(original);
  store.FlushDestroyed();
}

TEST_F(CoreTest, TransformConvertsBetweenLocalAndWorld) {
  GameObject* parent = world.Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* child = world.Create("Child", parent->transform());
  child->transform()->SetLocalPosition({0, 0, 1});
  // A quarter turn about y carries the child's local z onto world x: 10 + 1 = 11.
  EXPECT_TRUE(Approximately(child->transform()->position(), {11, 0, 0}));
  EXPECT_TRUE(Approximately(
      parent->transform()->InverseTransformPoint(child->transform()->position()), {0, 0, 1}));
  // Leaving the parent keeps the world position, so the local one has to change.
  child->transform()->SetParent(nullptr);
  EXPECT_TRUE(Approximately(child->transform()->position(), {11, 0, 0}));
}

// Counts how far its routines have come, so a test can tell a waiting routine from a resumed one.
class Waiter : public Behaviour {
 public:
  int steps = 0;
  Routine WaitTwoSeconds() {
    ++steps;
    co_await WaitForSeconds{2};
    ++steps;
  }
  Routine EveryFrame() {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  }
};

TEST_F(CoreTest, RoutineRunsToItsFirstWaitAndStandsStillWhileTimeIsStopped) {
  auto* waiter = world.Create("Waiter")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->WaitTwoSeconds());
  // StartCoroutine itself ran the first part; no frame has passed yet.
  EXPECT_EQ(waiter->steps, 1);
  Time::timeScale = 0;
  // Frames go by, but game time stands still and the two-second wait uses none of it up.
  world.Step(600);
  EXPECT_EQ(waiter->steps, 1);
  Time::timeScale = 1;
  // 1.9 is short of the 2 seconds and 1.9 + 0.2 is past them; the tenth to either side leaves room
  // for the length of a frame.
  world.RunGameSeconds(1.9f);
  EXPECT_EQ(waiter->steps, 1);
  world.RunGameSeconds(0.2f);
  EXPECT_EQ(waiter->steps, 2);
}

TEST_F(CoreTest, NextFrameResumesOncePerFrameAndTheRoutineDiesWithItsOwner) {
  GameObject* object = world.Create("Waiter");
  auto* waiter = object->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->EveryFrame());
  world.Step(3);
  // One from the start and one for each of the three frames.
  EXPECT_EQ(waiter->steps, 4);
  Destroy(object);
  world.Step(2);
  // The waiter is gone by now, so the scene's count of routines is asked instead of its steps.
  EXPECT_EQ(world.scene().routines().Count(), 0);
}

// Writes its name and the raised value to a log it does not own, so "a1" means a heard raise 1.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void On(int value) { log->push_back(name + std::to_string(value)); }
};

TEST(EventTest, AddAndRemoveDuringARaiseTakeEffectFromTheNextRaise) {
  std::vector<std::string> log;
  Event<int> event;
  Listener a{&log, "a"}, b{&log, "b"}, late{&log, "late"};
  event.Add(&a, &Listener::On);
  // Added under the log's address, as a lambda has no object of its own; the same address removes
  // it later.
  event.Add(&log, [&](int) {
    event.Add(&late, &Listener::On);
    event.Remove(&b, &Listener::On);
  });
  event.Add(&b, &Listener::On);
  event.Raise(1);
  // The lambda ran between a and b. It had already removed b and added late, yet this raise still
  // calls b and leaves late out.
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
  log.clear();
  // Removed before the second raise, or it would add late once more and the final count could not
  // reach 0.
  event.Remove(&log);
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "late2"}));
  event.Remove(&a, &Listener::On);
  event.Remove(&late, &Listener::On);
  EXPECT_EQ(event.Count(), 0);
  // Raising with no listeners must simply return.
  event.Raise(3);
}

// Adds a temporary data folder to the core fixture, and so also has Probe registered by name for
// the files to use.
class DataLoadingTest : public CoreTest {
 protected:
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((dir.Path() / path).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the load reads it.
    std::ofstream(dir.Path() / path) << text;
  }
  // Points the asset root at the temporary folder for one load and back at the regular data
  // afterwards, on success and on a data error alike, since the root is shared. The message is
  // copied into the returned string before the error object goes.
  std::string LoadError(const std::string& path) {
    AssetDatabase::SetRoot(dir.Path());
    try {
      AssetDatabase::Load(path);
    } catch (const DataError& error) {
      AssetDatabase::SetRoot(testsupport::DataDir());
      return error.what();
    }
    AssetDatabase::SetRoot(testsupport::DataDir());
    return "loaded";
  }
  testsupport::TempDir dir;
};

TEST_F(DataLoadingTest, BadFilesAreRejectedWithFilePointerAndExpectation) {
  // Left open inside the component list: each case adds one component and closes the brackets. The
  // child B gives "#B" something to find, while "#C" has nothing.
  const std::string node =
      R"({"type": "Template", "root": {"name": "A", "children": [{"name": "B"}], "components": [)";
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"{ not json", "t.json: /: malformed JSON"},
      {node + R"({"type": "Nope"}]}})",
       "t.json: /root/components/0/type: unknown component type \"Nope\""},
      {node + R"({"type": "Probe", "m_Sped": 1}]}})",
       "t.json: /root/components/0/m_Sped: unknown field \"m_Sped\""},
      {node + R"({"type": "Probe", "m_Speed": "fast"}]}})",
       "t.json: /root/components/0/m_Speed: expected a number"},
      {node + R"({"type": "Probe", "m_Target": "#C"}]}})",
       "t.json: /root/components/0/m_Target: \"#C\" does not exist"},
      {node + R"({"type": "Probe", "m_Target": "#B"}]}})", "loaded"},
  };
  for (const Case& c : cases) {
    // The same name is written anew for each case, so a load must read the file again and not
    // reuse an earlier result.
    Write("t.json", c.text);
    // Compares only as much as the case spells out, so further detail after the expected text is
    // allowed.
    EXPECT_EQ(LoadError("t.json").substr(0, c.message.size()), c.message) << c.text;
  }
}

}  // namespace
