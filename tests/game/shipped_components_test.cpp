/*
 * Gathers one component of every type found in the Boot and Game scenes and in the template
 * assets, and checks what each says about itself against what C++ says about it. A walk down the
 * object tree fills a map keyed by runtime type, and a loop then compares each entry. The map
 * holds plain pointers, so the scenes and templates have to outlive that loop.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_database.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "support/scene_fixture.h"

using namespace engine;

namespace {

// Visits the object and then its children, depth first. An entry already in the map is left alone
// by emplace, so the first component met of a type stands for all later ones.
void CollectTypes(const GameObject& object, std::map<std::type_index, const Component*>& types) {
  for (const auto& owned : object.components()) {
    const Component& component = *owned;
    // Applied to a reference of a polymorphic class, typeid gives the object's real type; applied
    // to a pointer it would give the pointer's type.
    types.emplace(typeid(component), &component);
  }
  const Transform& own = *object.transform();
  for (int i = 0; i < own.childCount(); ++i)
    CollectTypes(*own.GetChild(i)->gameObject(), types);
}

// The scene and Instantiate tell behaviours and transforms apart, and make copies, without
// asking the class chain: for every component type of the shipped game scenes and templates
// they must answer what the casts answer.
TEST(ShippedComponentsTest, EachTypeIsKnownForWhatItIsAndCopiedAsItself) {
  testsupport::SceneFixture world;
  std::map<std::type_index, const Component*> types;
  Scene boot("Boot", -1, false);
  Scene game("Game", -1, false);
  for (Scene* inert : {&boot, &game}) {
    AssetDatabase::BuildScene(*inert, inert->name());
    for (GameObject* root : inert->GetRootGameObjects())
      CollectTypes(*root, types);
  }
  for (const std::string& path : AssetDatabase::AllFiles()) {
    // An asset object without a "type" member yields the empty default and is skipped instead of
    // throwing.
    if (AssetDatabase::ReadJson(path).value("type", "") == "Template")
      CollectTypes(*AssetDatabase::Load<GameObject>(path), types);
  }
  // Keeps the loop below from passing just because the walk found next to nothing.
  ASSERT_GT(types.size(), 30u);
  int behaviours = 0;
  int transforms = 0;
  for (const auto& [type, component] : types) {
    const std::string name = component->TypeName();
    const bool isBehaviour = dynamic_cast<const Behaviour*>(component) != nullptr;
    const bool isTransform = dynamic_cast<const Transform*>(component) != nullptr;
    behaviours += isBehaviour;
    transforms += isTransform;
    EXPECT_EQ(component->IsBehaviour(), isBehaviour) << name;
    EXPECT_EQ(component->IsTransform(), isTransform) << name;
    const std::unique_ptr<Component> copy = TypeRegistry::Global().CreateComponentLike(*component);
    ASSERT_NE(copy, nullptr) << name;
    const Component& made = *copy;
    // Compares the real type of the copy, so a copy made as a base class would fail.
    EXPECT_EQ(std::type_index(typeid(made)), type) << name;
  }
  EXPECT_GT(behaviours, 0);
  EXPECT_EQ(transforms, 2);  // the plain one and the interface's
}

}  // namespace
