#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/fsm_manager.h"
#include "game/combat/group.h"
#include "game/combat/unit.h"
#include "game/combat/unit_ally_close.h"
#include "platform/assets/asset_database.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/scene_fixture.h"

namespace testsupport {

// A group whose membership tests drive by hand.
class HandGroup : public game::Group {
 public:
  using Group::RegisterUnit;
  using Group::UnregisterUnit;
};

// Exposes the steering that the kinds use every physics step.
class SteeredUnit : public game::UnitAlly_Close {
 public:
  using Unit::Move;
  using Unit::Stop;
};

// A running scene with the phase machine, where units come from the shipped templates.
class CombatWorld {
 public:
  explicit CombatWorld(std::uint32_t seed = 1) : world(seed) {
    fsm = world.Create("FSMManager")->AddComponent<game::FSMManager>();
  }

  void EnterPhase(game::GamePhase phase) { fsm->ChangePhase(phase); }

  template <class T>
  T* Spawn(const std::string& templatePath, engine::Vector3 position = {},
           engine::Quaternion rotation = engine::Quaternion::identity()) {
    T* original = engine::AssetDatabase::Load<T>(templatePath);
    return engine::Instantiate(*original, position, rotation);
  }

  // Like Spawn, with the copy's fields changed before it is created.
  template <class T, class Configure>
  T* SpawnWith(const std::string& templatePath, engine::Vector3 position, Configure configure) {
    engine::GameObject* holder = world.Create("Holder");
    holder->SetActive(false);
    T* original = engine::AssetDatabase::Load<T>(templatePath);
    T* unit = engine::Instantiate(*original, holder->transform());
    unit->transform()->SetPosition(position);
    configure(*unit);
    holder->SetActive(true);
    unit->transform()->SetParent(nullptr);
    engine::Destroy(holder);
    return unit;
  }

  // A bare close unit built in code, with the shipped tables, facing +z.
  SteeredUnit* Steered(engine::Vector3 position,
                       const std::function<void(SteeredUnit&)>& configure = {}) {
    engine::GameObject* object = world.Create("Steered");
    object->SetActive(false);
    object->transform()->SetPosition(position);
    auto* unit = object->AddComponent<SteeredUnit>();
    unit->m_Rigidbody = object->AddComponent<engine::Rigidbody>();
    unit->m_Collider = object->AddComponent<engine::Collider>();
    unit->m_UnitData = engine::AssetDatabase::Load<game::UnitData>("units/unit_data.json");
    if (configure)
      configure(*unit);
    object->SetActive(true);
    return unit;
  }

  HandGroup* Group(const std::string& name, const std::vector<game::Unit*>& units = {}) {
    auto* group = world.Create(name)->AddComponent<HandGroup>();
    for (game::Unit* unit : units)
      group->RegisterUnit(unit);
    return group;
  }

  // Positions of the live copies of a template (an effect, say), found by its root's name.
  std::vector<engine::Vector3> CopiesOf(const std::string& templatePath) {
    const std::string& name = engine::AssetDatabase::Load<engine::GameObject>(templatePath)->name();
    std::vector<engine::Vector3> positions;
    for (const auto& object : world.scene().objects()) {
      if (object->name() == name && !object->IsBeingDestroyed())
        positions.push_back(object->transform()->position());
    }
    return positions;
  }

  // Runs frames until the next physics step has run.
  void StepPhysics() {
    const float before = engine::Time::fixedTime;
    while (engine::Time::fixedTime == before)
      world.Step();
  }

  testsupport::SceneFixture world;
  game::FSMManager* fsm;
};

inline constexpr const char* kDino = "templates/units/dino_lvl_1.json";
inline constexpr const char* kDino2 = "templates/units/dino_lvl_2.json";
inline constexpr const char* kArcher = "templates/units/archer_lvl_1.json";
inline constexpr const char* kEnemyClose = "templates/units/enemy_close_lvl_1.json";
inline constexpr const char* kEnemyDistant = "templates/units/enemy_distant_lvl_1.json";

}  // namespace testsupport
