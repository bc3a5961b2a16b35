#pragma once

#include <string>
#include <vector>

#include "game/base/enviro_data.h"
#include "game/base/march_path.h"
#include "game/base/progression_data.h"
#include "game/base/singleton_mb.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/path/bezier_path_component.h"

namespace game {

class Chest;
class EnemyGroup;
class Group;
class LineRendererPlus;
class SaveManager;

// Builds the level's playfield when the game scene is created and answers the army's
// movement queries by distance along the path. It stands at the world origin unturned, so
// path points serve directly as world positions.
class LevelGenerator : public SingletonMB<LevelGenerator, MarchPath> {
 public:
  // Where the environments are found, below the data folder's resources.
  static constexpr const char* c_EnviroResourcePath = "Environments";
  // Each enemy group as it is placed, for the level run to count down. Static, as it
  // outlives reloads of the game scene; listeners leave at teardown.
  static inline engine::Event<Group* /*group*/> onEnemyGroupPlaced;

  engine::Ref<ProgressionData> m_ProgressionData;
  engine::Ref<EnemyGroup> m_EnemyGroup;
  float m_PointOffset = 0;
  float m_PathWidth = 0;
  engine::Vector2 m_ControlOffsetRange;
  float m_ChestDistanceOffset = 0;
  engine::Ref<Chest> m_ChestPrefab;
  engine::Ref<engine::MeshRenderer> m_GroundRenderer;
  engine::Ref<LineRendererPlus> m_GroundPathPrefab;
  float m_GroundPathOffset = 0;
  // Props keep at least this far from every stretch of the path (ground distance from its
  // middle line), so the army's widest formation walks past them instead of through them.
  float m_PropClearance = 0;

  void Visit(engine::FieldVisitor& v) override;
  void Awake() override;

  // Lays the path, its enemy groups, ribbon, props and chest for the current environment.
  void Generate();
  float GetStartDistance() const override;
  float MoveAlongPath(float startDistance, float offset, engine::Vector3& position,
                      engine::Quaternion& rotation, bool& isDone) const override;
  // How far along the path its point closest to `from` lies; 0 while there is no path.
  float GetDistanceAlongPath(const engine::Vector3& from) const;
  float GetNearestDistance(const engine::Vector3& from, engine::Vector3& position,
                           engine::Quaternion& rotation) const override;
  void OpenChest();
  // One prop of the current environment, jittered about a lane point beside the path.
  void CreateProps(const engine::Vector3& pathPos, const engine::Vector3& crossDir,
                   float pathXOffset);

  int GetCurrentLevel() const { return m_CurrentLevel; }
  // Null when generation was refused for bad designer data.
  const EnviroData* GetCurrentEnviro() const { return m_CurrentEnviro.get(); }
  const engine::BezierPathComponent* GetPath() const { return m_Path.get(); }
  LineRendererPlus* GetGroundPath() const;
  Chest* GetChest() const;
  // The data file the generator's fields come from, for messages.
  std::string DataFile() const;

 private:
  void BuildPath(int groupCount, engine::Vector3& lastGroupPosition);
  void PlaceEnemyGroup(const engine::Vector3& anchor);
  void CreateGroundPath(float length);
  void CreateAllProps(float length);
  void CreateChest(const engine::Vector3& lastGroupPosition);
  // Where the army stands at `distance` (already within the path) and which way it faces.
  float PlaceAt(float distance, engine::Vector3& position, engine::Quaternion& rotation) const;

  engine::Ref<SaveManager> m_SaveManager;
  int m_CurrentLevel = 1;
  std::vector<engine::Ref<EnviroData>> m_Enviros;
  engine::Ref<EnviroData> m_CurrentEnviro;
  engine::Ref<engine::BezierPathComponent> m_Path;
  engine::Ref<LineRendererPlus> m_GroundPath;
  engine::Ref<Chest> m_Chest;
};

}  // namespace game
