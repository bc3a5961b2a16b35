/*
 * Builds the level in Awake and afterwards answers position queries by distance along its path.
 * Awake reads the level number, picks an environment and checks the designer data, and it calls
 * Generate only when the report holds no problems. Generate lays the path and enemy groups first,
 * because the ribbon, props and chest are all placed from the finished path. When nothing is built
 * m_Path stays empty, so the movement queries test it before use. Many steps draw from the shared
 * random generator, so their order affects the layout.
 */
#include "game/level/level_generator.h"

#include <algorithm>
#include <optional>

#include "game/base/save_manager.h"
#include "game/combat/enemy_group.h"
#include "game/level/chest.h"
#include "game/level/level_data_rules.h"
#include "game/level/line_renderer_plus.h"
#include "game/level/path_clearance.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/data_report.h"
#include "platform/assets/field_visitor.h"
#include "platform/camera/camera.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/random.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void LevelGenerator::Visit(engine::FieldVisitor& v) {
  SingletonMB::Visit(v);
  v.Field("m_ProgressionData", m_ProgressionData);
  v.Field("m_EnemyGroup", m_EnemyGroup);
  v.Field("m_PointOffset", m_PointOffset);
  v.Field("m_PathWidth", m_PathWidth);
  v.Field("m_ControlOffsetRange", m_ControlOffsetRange);
  v.Field("m_ChestDistanceOffset", m_ChestDistanceOffset);
  v.Field("m_ChestPrefab", m_ChestPrefab);
  v.Field("m_GroundRenderer", m_GroundRenderer);
  v.Field("m_GroundPathPrefab", m_GroundPathPrefab);
  v.Field("m_GroundPathOffset", m_GroundPathOffset);
  v.Field("m_PropClearance", m_PropClearance);
}

std::string LevelGenerator::DataFile() const {
  return "scenes/" + scene()->name() + ".json";
}

void LevelGenerator::Awake() {
  m_SaveManager = SaveManager::Instance();
  m_CurrentLevel = m_SaveManager ? m_SaveManager->GetLevel() : 1;
  m_Enviros.clear();
  for (EnviroData* enviro : engine::AssetDatabase::LoadAll<EnviroData>(c_EnviroResourcePath))
    m_Enviros.push_back(enviro);
  // Levels cycle through the environments by m_Order rather than by the order of loading. Entries
  // with equal m_Order may end up either way round, as std::sort does not keep their order.
  std::sort(m_Enviros.begin(), m_Enviros.end(),
            [](const auto& a, const auto& b) { return a->m_Order < b->m_Order; });
  if (!m_Enviros.empty()) {
    // Levels count from 1, so level 1 takes the second environment; a level below 0 read
    // from a damaged save still lands on one.
    const int count = static_cast<int>(m_Enviros.size());
    // With 3 environments, level 1 gives index 1, level 3 gives 0 and level -1 gives (-1 + 3) % 3
    // = 2. Adding count matters because % keeps the sign of its left operand.
    m_CurrentEnviro = m_Enviros[((m_CurrentLevel % count) + count) % count];
  }
  engine::DataReport problems;
  CheckLevelGenerator(*this, problems);
  // With no environments loaded m_CurrentEnviro is null, which this check reports, so Generate can
  // dereference it without a test.
  CheckLevelEnviro(m_CurrentEnviro.get(), problems);
  if (!problems.ok()) {
    for (const std::string& line : problems.Lines())
      engine::Log::Error(line);
    engine::Log::Error("LevelGenerator: no level is built until the designer data is fixed");
    m_CurrentEnviro = nullptr;
    return;
  }
  Generate();
}

// Relies on the checks made in Awake and dereferences the templates and the environment directly.
// Each call adds another path component and another set of objects.
void LevelGenerator::Generate() {
  m_GroundRenderer->SetMaterial(m_CurrentEnviro->m_GroundMat);
  // The sky behind the level is the environment's.
  if (engine::Camera* camera = engine::Camera::main())
    camera->m_BackgroundColor = m_CurrentEnviro->m_SkyColor;
  // Our paths are always open with free controls, as the level needs them.
  m_Path = gameObject()->AddComponent<engine::BezierPathComponent>();
  Vector3 lastGroupPosition = Vector3::zero();
  // Enemy groups are placed while the path is being shaped, and the position of the last one comes
  // back for CreateChest.
  BuildPath(m_ProgressionData->GetEnemyGroupCount(m_CurrentLevel), lastGroupPosition);
  // Read only after BuildPath returns, so that it includes the lead-in added there last.
  const float length = m_Path->vertexPath().length();
  CreateGroundPath(length);
  CreateAllProps(length);
  CreateChest(lastGroupPosition);
}

void LevelGenerator::BuildPath(int groupCount, Vector3& lastGroupPosition) {
  const Vector3 f = Vector3::forward();
  const Vector3 r = Vector3::right();
  const float o = m_PointOffset;
  engine::BezierPath& path = m_Path->bezierPath();
  // The last anchor skips one step: a groupCount of 3 and a spacing of 10 give anchors at 0, 10,
  // 20 and 40, which leaves a longer final stretch.
  for (int i = 0; i <= groupCount; ++i)
    path.AddSegmentToEnd(f * (o * static_cast<float>(i < groupCount ? i : groupCount + 1)));
  // A new path holds a default segment; its two anchors go, leaving only ours.
  path.DeleteSegment(0);
  path.DeleteSegment(0);

  // Points are stored as anchor, control, control, anchor, so the anchors sit at multiples of 3.
  // The two end anchors have one control each, set straight along the path; the inner ones have
  // two and receive an enemy group.
  for (int k = 0; k < path.NumPoints(); k += 3) {
    const Vector3 anchor = path.GetPoint(k);
    if (k == 0) {
      path.SetPoint(1, anchor + f * (0.5f * o));
    } else if (k == path.NumPoints() - 1) {
      path.SetPoint(k - 1, anchor - f * (0.5f * o));
    } else {
      const float u = engine::Random::Range(m_ControlOffsetRange.x, m_ControlOffsetRange.y);
      // The integer range leaves out its upper bound, so this is an even choice between 0 and 1.
      // The size of the swing is drawn before its side.
      const float s = engine::Random::Range(0, 2) == 0 ? -u : u;
      PlaceEnemyGroup(anchor);
      lastGroupPosition = anchor;
      // Both controls on one line through the anchor: smooth there, swinging to a random side.
      path.SetPoint(k - 1, anchor - f * (0.5f * o) + r * s);
      // With a spacing of 10 and s = 2, the controls lie 5 before the anchor and 2 to the right,
      // and 5 beyond it and 2 to the left.
      path.SetPoint(k + 1, anchor + f * (0.5f * o) - r * s);
    }
  }
  // A straight lead-in, so the first anchor (where the army starts) lies at distance o.
  path.AddSegmentToStart(-f * o);
}

void LevelGenerator::PlaceEnemyGroup(const Vector3& anchor) {
  EnemyGroup* group = engine::Instantiate(*m_EnemyGroup, anchor, Quaternion::identity());
  // Separate statements: each count draws, and the close count draws first.
  const int closeCount = m_ProgressionData->GetEnemyGroupCloseLevel(m_CurrentLevel);
  const int distantCount = m_ProgressionData->GetEnemyGroupDistantLevel(m_CurrentLevel);
  // Init runs before the event is raised, so listeners receive a group that already has its
  // counts.
  group->Init(closeCount, distantCount);
  if (onEnemyGroupPlaced.Count() > 0)
    onEnemyGroupPlaced.Raise(group);
  else
    engine::Log::Error("LevelGenerator: no GameManager in the scene to register enemy groups with");
}

void LevelGenerator::CreateGroundPath(float length) {
  m_GroundPath = engine::Instantiate(*m_GroundPathPrefab, transform());
  // With no local offset or turn, the path points can be stored unchanged as the ribbon's local
  // positions.
  m_GroundPath->transform()->SetLocalPosition(Vector3::zero());
  m_GroundPath->transform()->SetLocalRotation(Quaternion::identity());
  // LineRendererPlus takes half the width: a path 6 wide gives 3.
  m_GroundPath->m_Thickness = m_PathWidth * 0.5f;
  m_GroundPath->m_Positions.clear();
  m_GroundPath->m_MeshRenderer->SetMaterial(m_CurrentEnviro->m_PathMat);
  const engine::VertexPath& vertexPath = m_Path->vertexPath();
  if (length > 0) {
    // Samples start at 0 and stay below the length: a length of 10 and a spacing of 3 give 0, 3, 6
    // and 9.
    for (float d = 0; d < length; d += m_GroundPathOffset)
      m_GroundPath->m_Positions.push_back(vertexPath.GetPointAtDistance(d));
  }
  m_GroundPath->Generate();
}

void LevelGenerator::CreateAllProps(float length) {
  const engine::VertexPath& vertexPath = m_Path->vertexPath();
  const float scatter = m_CurrentEnviro->m_PropRandomPos;
  // Sets up two lanes on each side of the path. With a scatter of 2 and a path width of 4, inner
  // is 1 + 2 = 3 and the outer lane lies at 3 + 4 = 7, so props go at 3, 7, -3 and -7.
  const float inner = scatter * 0.5f + m_PathWidth * 0.5f;
  for (float d = 0; d < length; d += m_CurrentEnviro->m_PropOffset) {
    const Vector3 point = vertexPath.GetPointAtDistance(d);
    // Not normalised: the direction already has unit length.
    const Vector3 cross = Vector3::Cross(vertexPath.GetDirectionAtDistance(d), Vector3::up());
    CreateProps(point, cross, inner);
    CreateProps(point, cross, inner + 2 * scatter);
    CreateProps(point, cross, -inner);
    CreateProps(point, cross, -(inner + 2 * scatter));
  }
}

void LevelGenerator::CreateProps(const Vector3& pathPos, const Vector3& crossDir,
                                 float pathXOffset) {
  const auto& prefabs = m_CurrentEnviro->m_PropPrefabs;
  // The upper bound is left out, so the index stays inside the list, which must not be empty.
  const engine::GameObject& prefab =
      *prefabs[engine::Random::Range(0, static_cast<int>(prefabs.size()))];
  const Vector3 lanePoint = pathPos + crossDir * pathXOffset;
  // The prop moves off its lane point in a random compass direction by up to m_PropRandomPos, so
  // it can also end up nearer the path than its lane.
  const Vector3 jitterDirection =
      Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0) * Vector3::forward();
  const float jitterLength = engine::Random::Range(0.0f, m_CurrentEnviro->m_PropRandomPos);
  // Drawn whether or not the prop finds room, so what is drawn after the props stays the same.
  const Quaternion heading = Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0);
  // The signed offset makes the third argument point to this lane's side of the path. ClearOfPath
  // falls back on it when the wanted point lies almost on the middle line.
  const std::optional<Vector3> position =
      ClearOfPath(m_Path->vertexPath(), lanePoint + jitterDirection * jitterLength,
                  crossDir * pathXOffset, m_PropClearance);
  if (!position)
    return;
  engine::GameObject* prop = engine::Instantiate(prefab, transform());
  prop->transform()->SetPosition(*position);
  prop->transform()->SetRotation(heading);
}

void LevelGenerator::CreateChest(const Vector3& lastGroupPosition) {
  const engine::VertexPath& vertexPath = m_Path->vertexPath();
  // Measured along the curve, not in a straight line: if the last group stands at distance 30 and
  // the offset is 8, the chest goes at 38, facing along the path there.
  const float distance =
      vertexPath.GetClosestDistanceAlongPath(lastGroupPosition) + m_ChestDistanceOffset;
  const Quaternion facing =
      Quaternion::LookRotation(vertexPath.GetDirectionAtDistance(distance), Vector3::up());
  m_Chest = engine::Instantiate(*m_ChestPrefab, vertexPath.GetPointAtDistance(distance), facing);
}

LineRendererPlus* LevelGenerator::GetGroundPath() const {
  return m_GroundPath.get();
}

Chest* LevelGenerator::GetChest() const {
  return m_Chest.get();
}

float LevelGenerator::GetStartDistance() const {
  return m_PointOffset;
}

// Needs m_Path, which the callers test first. The distance is returned unchanged so that they can
// pass it straight on.
float LevelGenerator::PlaceAt(float distance, Vector3& position, Quaternion& rotation) const {
  const engine::VertexPath& vertexPath = m_Path->vertexPath();
  position = vertexPath.GetPointAtDistance(distance);
  rotation = Quaternion::LookRotation(vertexPath.GetDirectionAtDistance(distance), Vector3::up());
  return distance;
}

float LevelGenerator::MoveAlongPath(float startDistance, float offset, Vector3& position,
                                    Quaternion& rotation, bool& isDone) const {
  // Without a path the march counts as finished at once, so a caller waiting for isDone is not
  // left waiting.
  if (!m_Path) {
    isDone = true;
    position = transform()->position();
    rotation = Quaternion::identity();
    return 0;
  }
  const float distance = startDistance + offset;
  const float length = m_Path->vertexPath().length();
  isDone = distance >= length;
  // Holds the army at the end of the path: with a length of 50, a start of 48 and an offset of 5
  // give 50 and isDone. Only the far end is limited here, not a negative distance.
  return PlaceAt(isDone ? length : distance, position, rotation);
}

float LevelGenerator::GetDistanceAlongPath(const Vector3& from) const {
  return m_Path ? m_Path->vertexPath().GetClosestDistanceAlongPath(from) : 0.0f;
}

float LevelGenerator::GetNearestDistance(const Vector3& from, Vector3& position,
                                         Quaternion& rotation) const {
  if (!m_Path) {
    position = transform()->position();
    rotation = Quaternion::identity();
    return 0;
  }
  return PlaceAt(GetDistanceAlongPath(from), position, rotation);
}

void LevelGenerator::OpenChest() {
  // There is no chest when Awake refused to build the level.
  if (m_Chest)
    m_Chest->Open();
}

}  // namespace game
