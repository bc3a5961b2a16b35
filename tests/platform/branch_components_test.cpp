/*
 * Tests a kept list of the components in an object's branch against a fresh walk of the same
 * branch. One list lives through a sequence of scene changes, and after each the two must agree in
 * content and order. The sequence covers additions, removals, activity, parents, sibling order and
 * copies, both inside the branch and outside it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/branch_components.h"
#include "platform/engine.h"
#include "platform/mesh/mesh_renderer.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// The reference answer: walks the branch anew on each call and remembers nothing between calls.
std::vector<MeshRenderer*> Walked(const GameObject& object) {
  std::vector<MeshRenderer*> found;
  object.ForEachComponentInChildren<MeshRenderer>(
      [&found](MeshRenderer* renderer) { found.push_back(renderer); });
  return found;
}

// Takes the list by reference, since what it remembers from earlier calls is the thing under test.
std::vector<MeshRenderer*> Kept(BranchComponents<MeshRenderer>& kept, const GameObject& object) {
  std::vector<MeshRenderer*> found;
  kept.ForEach(object, [&found](MeshRenderer* renderer) { found.push_back(renderer); });
  return found;
}

// After each change of the scene, the kept list reads exactly what a fresh walk finds.
TEST(BranchComponentsTest, TheKeptListIsWhatAWalkFindsAfterEveryChange) {
  // Unit is the branch asked about. It holds Body with Arm below it, and Bar, which starts without
  // a renderer; Holder is its parent, and Elsewhere and Pattern stand apart.
  testsupport::SceneFixture world;
  GameObject* holder = world.Create("Holder");
  holder->AddComponent<MeshRenderer>();
  GameObject* unit = world.Create("Unit", holder->transform());
  unit->AddComponent<MeshRenderer>();
  GameObject* body = world.Create("Body", unit->transform());
  body->AddComponent<MeshRenderer>();
  GameObject* arm = world.Create("Arm", body->transform());
  arm->AddComponent<MeshRenderer>();
  GameObject* bar = world.Create("Bar", unit->transform());
  GameObject* elsewhere = world.Create("Elsewhere");
  GameObject* pattern = world.Create("Pattern");
  pattern->AddComponent<MeshRenderer>();
  world.Create("Part", pattern->transform())->AddComponent<MeshRenderer>();
  // Made once, before the first change: a new list for each step could not go stale and would
  // prove nothing.
  BranchComponents<MeshRenderer> kept;
  MeshRenderer* marked = nullptr;
  GameObject* copy = nullptr;

  // The order matters, as each step works on the scene the earlier ones left; the copy, for
  // instance, must exist before it can be destroyed.
  const struct {
    std::string change;
    std::function<void()> make;
  } changes[] = {
      {"nothing", [] {}},
      {"a change elsewhere", [&] { elsewhere->AddComponent<MeshRenderer>(); }},
      {"a renderer added to a leaf", [&] { bar->AddComponent<MeshRenderer>(); }},
      {"a renderer marked for removal",
       [&] {
         // Destroy only marks the renderer, which goes when the next step ends the frame. Both
         // moments are compared.
         marked = body->GetComponent<MeshRenderer>();
         Destroy(marked);
       }},
      {"the frame ends and it goes", [&] { world.Step(); }},
      {"a branch made inactive", [&] { body->SetActive(false); }},
      {"the branch active again", [&] { body->SetActive(true); }},
      {"a child moved out", [&] { arm->transform()->SetParent(elsewhere->transform()); }},
      {"the child moved back in", [&] { arm->transform()->SetParent(body->transform()); }},
      {"children in another order", [&] { bar->transform()->SetAsFirstSibling(); }},
      {"a copy made under the branch",
       [&] {
         // Pattern and its child Part both carry a renderer, so the copy brings two into the
         // branch at once, one level apart.
         copy = Instantiate(*pattern, Vector3::zero(), Quaternion::identity(), bar->transform());
       }},
      {"the copy destroyed", [&] { Destroy(copy); }},
      {"the frame ends and the copy goes", [&] { world.Step(); }},
      {"the object's parent made inactive", [&] { holder->SetActive(false); }},
      {"the parent active again", [&] { holder->SetActive(true); }},
      {"a child object destroyed, frame ended",
       [&] {
         Destroy(arm);
         world.Step();
       }},
  };
  for (const auto& [change, make] : changes) {
    make();
    EXPECT_EQ(Kept(kept, *unit), Walked(*unit)) << "after " << change;
    // Asked twice with nothing between: the second answer is the kept one.
    EXPECT_EQ(Kept(kept, *unit), Walked(*unit)) << "again after " << change;
  }
  // Another object's branch is walked afresh, even one changed at the same moment (a branch
  // above this one).
  EXPECT_EQ(Kept(kept, *holder), Walked(*holder));
  EXPECT_EQ(Kept(kept, *pattern), Walked(*pattern));
  // Pattern's own renderer and Part's. The count also rules out two empty lists that merely agree.
  EXPECT_EQ(Kept(kept, *pattern).size(), 2u);
}

}  // namespace
