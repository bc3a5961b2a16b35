/*
 * Binds names to the C++ component and asset classes they stand for, all in one registry. A single
 * function does it: it passes the registry to the registration functions of the custom package,
 * the economy, the screens and the feel code, then adds the remaining types itself. The registry
 * comes in by reference, so all the entries land in the caller's object.
 */
#include "game/game_types.h"

#include "game/base/bonus_data.h"
#include "game/base/enviro_data.h"
#include "game/base/fsm_manager.h"
#include "game/base/progression_data.h"
#include "game/base/save_manager.h"
#include "game/camera_input/input_manager.h"
#include "game/camera_input/main_camera.h"
#include "game/camera_input/player_position.h"
#include "game/camera_input/player_swipe.h"
#include "game/camera_input/player_tap.h"
#include "game/camera_input/position_controller.h"
#include "game/camera_input/swipe_controller.h"
#include "game/camera_input/tap_controller.h"
#include "game/combat/ally_group.h"
#include "game/combat/bullet.h"
#include "game/combat/enemy_group.h"
#include "game/combat/life_bar.h"
#include "game/combat/unit_ally_close.h"
#include "game/combat/unit_ally_distant.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "game/combat/worth_sign.h"
#include "game/economy/economy_types.h"
#include "game/feel/feel_types.h"
#include "game/flow/game_manager.h"
#include "game/flow/preload.h"
#include "game/flow/tracker_manager.h"
#include "game/level/chest.h"
#include "game/level/level_generator.h"
#include "game/level/line_renderer_plus.h"
#include "game/level/side_point_path.h"
#include "game/screens/screen_types.h"
#include "packages/custom/custom_types.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  CustomPackages::RegisterCustomTypes(registry);
  // A new economy, screen or feel type belongs in the matching helper rather than in the list
  // below.
  RegisterEconomyTypes(registry);
  RegisterScreenTypes(registry);
  RegisterFeelTypes(registry);
  // The template argument picks the class and the string gives its name. The two are written
  // separately, so renaming the class does not rename the entry, and data that uses the old name
  // depends on the string staying as it is.
  registry.AddComponent<FSMManager>("FSMManager");
  registry.AddComponent<Preload>("Preload");
  registry.AddComponent<SaveManager>("SaveManager");
  registry.AddComponent<TrackerManager>("TrackerManager");
  registry.AddComponent<GameManager>("GameManager");
  // Data objects go through AddAsset instead of AddComponent. LevelGenerator, for one, refers to a
  // ProgressionData and loads its EnviroData by resource path.
  registry.AddAsset<ProgressionData>("ProgressionData");
  registry.AddAsset<EnviroData>("EnviroData");
  registry.AddAsset<BonusData>("BonusData");
  registry.AddAsset<UnitData>("UnitData");
  registry.AddComponent<AllyGroup>("AllyGroup");
  registry.AddComponent<EnemyGroup>("EnemyGroup");
  registry.AddComponent<UnitAlly_Close>("UnitAlly_Close");
  registry.AddComponent<UnitAlly_Distant>("UnitAlly_Distant");
  registry.AddComponent<UnitEnemy_Close>("UnitEnemy_Close");
  registry.AddComponent<UnitEnemy_Distant>("UnitEnemy_Distant");
  registry.AddComponent<Bullet>("Bullet");
  registry.AddComponent<LifeBar>("LifeBar");
  registry.AddComponent<WorthSign>("WorthSign");
  registry.AddComponent<MainCamera>("MainCamera");
  // Only the class name is registered here. The field names are given by the class's own Visit, as
  // in LevelGenerator, LineRendererPlus and Chest.
  registry.AddComponent<LevelGenerator>("LevelGenerator");
  registry.AddComponent<LineRendererPlus>("LineRendererPlus");
  registry.AddComponent<Chest>("Chest");
  registry.AddComponent<SidePointPath>("SidePointPath");
  registry.AddComponent<InputManager>("InputManager");
  // The registered names leave out the CustomPackages qualifier, so these entries have to differ
  // from the game's own names by the bare class name.
  registry.AddComponent<CustomPackages::PositionController>("PositionController");
  registry.AddComponent<CustomPackages::SwipeController>("SwipeController");
  registry.AddComponent<CustomPackages::TapController>("TapController");
  registry.AddComponent<CustomPackages::Player_Position>("Player_Position");
  registry.AddComponent<CustomPackages::Player_Swipe>("Player_Swipe");
  registry.AddComponent<CustomPackages::Player_Tap>("Player_Tap");
}

}  // namespace game
