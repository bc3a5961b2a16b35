/*
 * Generates small levels from JSON written into a temporary data directory and compares the path,
 * enemy groups, chest, ribbon and props with values worked out by hand. The constructor writes the
 * templates and environments, Build assembles a scene whose generator runs as the scene build
 * ends, and the helpers collect what it placed. Several tests replay the random draws from the
 * same seed, so they depend on the order in which the generator draws as well as on the results. A
 * test that rewrites a data file does so before calling Build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include "game/base/save_manager.h"
#include "game/combat/enemy_group.h"
#include "game/combat/unit_enemy_close.h"
#include "game/combat/unit_enemy_distant.h"
#include "game/flow/game_manager.h"
#include "game/level/chest.h"
#include "game/level/level_generator.h"
#include "game/level/line_renderer_plus.h"
#include "platform/assets/asset_database.h"
#include "platform/core/scene_manager.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/prefs/preferences.h"
#include "support/scene_fixture.h"

using namespace game;
using engine::Quaternion;
using engine::Random;
using engine::Vector3;

namespace {

// With n groups the anchors stand at -10, 0, 10 and so on up to (n - 1) * 10, then a last one at
// (n + 1) * 10. For n = 3 that is -10, 0, 10, 20, 40.
constexpr float kOffset = 10;  // m_PointOffset
constexpr float kWidth = 4;
constexpr float kChestOffset = 5;
// Build seeds the generator's draws with this, and a test that seeds again with it can repeat them
// one by one.
constexpr std::uint32_t kSeed = 99;

// Three environments whose file order (a, b, c) differs from their sorted order (b, c, a).
class LevelGeneratorTest : public ::testing::Test {
 protected:
  LevelGeneratorTest() {
    Write("units.json", R"({"type": "UnitData"})");
    Write("enemy_group.json", R"({"type": "Template", "root": {"name": "EnemyGroup",
      "components": [{"type": "EnemyGroup", "m_UnitData": "units.json"}]}})");
    // The "#" points the field at a component on the template's own object, here the MeshRenderer
    // listed before it.
    Write("ribbon.json", R"({"type": "Template", "root": {"name": "Ribbon", "components": [
      {"type": "MeshRenderer"}, {"type": "LineRendererPlus", "m_MeshRenderer": "#"}]}})");
    // The chest names an animator but no effects, so opening it has to work without a glow or a
    // burst.
    Write("chest.json", R"({"type": "Template", "root": {"name": "Chest", "components": [
      {"type": "Animator", "m_States": [{"m_Name": "Open_chest"}]},
      {"type": "Chest", "m_Animator": "#"}]}})");
    Write("rock.json", R"({"type": "Template", "root": {"name": "Rock"}})");
    Write("tree.json", R"({"type": "Template", "root": {"name": "Tree"}})");
    // Environment orders have gaps (1, 3, 5), so a position in the sorted list cannot be mistaken
    // for the order value itself.
    WriteEnviro("a", 5, 3, 1);
    WriteEnviro("b", 1, 3, 1);
    WriteEnviro("c", 3, 3, 1);
    engine::AssetDatabase::SetRoot(data.Path());
    engine::Preferences::Open(data.File("prefs.sqlite"));
    // The count curve ends at level 1. As Build also makes both ends of the count range equal, the
    // saved level does not change the number of groups.
    m_Progression.m_EnemyGroupCountMaxLevel = 1;
  }
  // The asset root is global, so it is put back for the tests that follow. The preferences are
  // closed here because the directory holding their file is a member, destroyed after this body.
  ~LevelGeneratorTest() override {
    engine::Preferences::Close();
    engine::AssetDatabase::SetRoot(testsupport::DataDir());
  }

  // Parent directories are made first, since an ofstream does not create them. The stream is a
  // temporary, so the file is flushed and closed when the statement ends and a later load sees all
  // of it.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((data.Path() / path).parent_path());
    std::ofstream(data.Path() / path) << text;
  }
  // Writes an environment with its own two materials, so tests can tell by pointer whose material
  // was applied. The numbers go through to_string, which turns 2.5 into 2.500000, still valid
  // JSON. props is raw JSON text, which lets a test pass a broken list such as [] or [null].
  void WriteEnviro(const std::string& name, int order, float propOffset, float scatter,
                   const std::string& props = R"(["rock.json", "tree.json"])") {
    Write(name + "_ground.json", R"({"type": "Material"})");
    Write(name + "_path.json", R"({"type": "Material"})");
    Write("resources/Environments/" + name + ".json",
          R"({"type": "EnviroData", "m_Order": )" + std::to_string(order) +
              R"(, "m_GroundMat": ")" + name + R"(_ground.json", "m_PathMat": ")" + name +
              R"(_path.json", "m_PropOffset": )" + std::to_string(propOffset) +
              R"(, "m_PropRandomPos": )" + std::to_string(scatter) + R"(, "m_PropPrefabs": )" +
              props + "}");
  }

  // A scene with the saved level, a manager to register groups with, a ground, and the
  // generator built for `groupCount` groups (its creation generates the level).
  LevelGenerator* Build(int level, int groupCount, engine::Vector2 controlRange = {2, 4},
                        float groundPathOffset = 0.5f) {
    // The level and the seed are set before the scene is built, because the generator reads the
    // saved level and draws its numbers during that build.
    engine::Preferences::SetInt(SaveManager::c_LevelSaveKey, level);
    m_Progression.m_EnemyGroupCountRange = {groupCount, groupCount};
    Random::InitState(kSeed);
    auto& scene = world.scene();
    // The fields below are filled in after AddComponent, so generation must wait for EndBuild.
    // Without the bracket the generator would run with its references unset.
    scene.BeginBuild();
    world.Create("SaveManager")->AddComponent<SaveManager>();
    world.Create("GameManager")->AddComponent<GameManager>();
    auto* generator = world.Create("LevelGenerator")->AddComponent<LevelGenerator>();
    ground = world.Create("Ground", generator->transform())->AddComponent<engine::MeshRenderer>();
    generator->m_ProgressionData = &m_Progression;
    generator->m_EnemyGroup = engine::AssetDatabase::Load<EnemyGroup>("enemy_group.json");
    generator->m_PointOffset = kOffset;
    generator->m_PathWidth = kWidth;
    generator->m_ControlOffsetRange = controlRange;
    generator->m_ChestDistanceOffset = kChestOffset;
    generator->m_ChestPrefab = engine::AssetDatabase::Load<Chest>("chest.json");
    generator->m_GroundRenderer = ground;
    generator->m_GroundPathPrefab = engine::AssetDatabase::Load<LineRendererPlus>("ribbon.json");
    generator->m_GroundPathOffset = groundPathOffset;
    scene.EndBuild();
    return generator;
  }

  // In a cubic Bezier path each anchor is followed by two control points, so anchors sit at
  // indices 0, 3, 6 and so on. Five anchors make 13 points, the last at index 12.
  std::vector<Vector3> Anchors(const LevelGenerator& generator) const {
    std::vector<Vector3> anchors;
    const auto& path = generator.GetPath()->bezierPath();
    for (int k = 0; k < path.NumPoints(); k += 3)
      anchors.push_back(path.GetPoint(k));
    return anchors;
  }
  std::vector<Vector3> GroupPositions() {
    std::vector<Vector3> positions;
    for (EnemyGroup* group : world.scene().FindObjectsOfType<EnemyGroup>())
      positions.push_back(group->transform()->position());
    return positions;
  }
  // Props share their parent with the ground and the ribbon, so they are told apart by name. The
  // result keeps child order, which is the order of creation; tests rely on it to find a prop's
  // row and lane from its index.
  std::vector<engine::GameObject*> Props(const LevelGenerator& generator) const {
    std::vector<engine::GameObject*> props;
    for (int i = 0; i < generator.transform()->childCount(); ++i) {
      engine::GameObject* child = generator.transform()->GetChild(i)->gameObject();
      if (child->name() == "Rock" || child->name() == "Tree")
        props.push_back(child);
    }
    return props;
  }

  testsupport::TempDir data;
  testsupport::SceneFixture world{kSeed};
  ProgressionData m_Progression;
  engine::MeshRenderer* ground = nullptr;
};

TEST_F(LevelGeneratorTest, TheLevelPicksItsEnvironmentFromTheSortedList) {
  struct Case {
    int saved;
    const char* environment;
    int played;
  };
  // Sorted by order: b (1), c (3), a (5); level 1 takes position 1. A damaged save's
  // negative level is played as level 1.
  for (const Case& c :
       {Case{1, "c", 1}, Case{2, "a", 2}, Case{3, "b", 3}, Case{4, "c", 4}, Case{-1, "c", 1}}) {
    SCOPED_TRACE(c.saved);
    // A new scene drops the previous case's generator and managers before Build adds another set.
    engine::SceneManager::SetActiveScene(std::make_unique<engine::Scene>("Test", -1));
    LevelGenerator* generator = Build(c.saved, 2);
    ASSERT_TRUE(generator->GetCurrentEnviro());
    EXPECT_EQ(generator->GetCurrentEnviro()->name(), c.environment);
    EXPECT_EQ(generator->GetCurrentLevel(), c.played);
    EXPECT_EQ(ground->material(), generator->GetCurrentEnviro()->m_GroundMat);
    EXPECT_EQ(generator->GetGroundPath()->m_MeshRenderer->material(),
              generator->GetCurrentEnviro()->m_PathMat);
  }
}

TEST_F(LevelGeneratorTest, ThreeGroupsGiveALeadInFourAnchorsAndTwoEnemyGroupsInDrawOrder) {
  LevelGenerator* generator = Build(1, 3);
  const std::vector<Vector3> anchors{
      {0, 0, -kOffset}, {0, 0, 0}, {0, 0, kOffset}, {0, 0, 2 * kOffset}, {0, 0, 4 * kOffset}};
  EXPECT_EQ(Anchors(*generator), anchors);
  // The lead-in anchor at -10, the start at 0 and the end at 40 get no enemies, which leaves 10
  // and 20.
  EXPECT_EQ(GroupPositions(), (std::vector<Vector3>{{0, 0, kOffset}, {0, 0, 2 * kOffset}}));

  // Per inner anchor: the swing, its side, then one draw for each unit count.
  Random::InitState(kSeed);
  const auto& path = generator->GetPath()->bezierPath();
  const Vector3 half(0, 0, 0.5f * kOffset);
  // Index 4 is the control that leaves the anchor at 0. It has no sideways swing, so the path
  // departs straight along +z from (0, 0, 0) towards (0, 0, 5).
  EXPECT_EQ(path.GetPoint(4), half);
  // Indices 6 and 9 are the anchors that carry enemy groups, the only ones with a swing.
  for (int k : {6, 9}) {
    const float u = Random::Range(2.0f, 4.0f);
    // The integer Range leaves out its upper bound, so this draws 0 or 1, a coin toss for the
    // side.
    const float s = Random::Range(0, 2) == 0 ? -u : u;
    // The two results are not needed, but the draws are: each moves the sequence on, and without
    // them the second anchor's swing would be compared with the wrong numbers.
    Random::Range(0, 0);
    Random::Range(0, 0);
    const Vector3 anchor = path.GetPoint(k);
    // The two controls lie at opposite sides of the anchor, at equal distances, so the anchor is
    // their midpoint and the path passes through it without a kink. With s = 3 at the anchor z =
    // 10 they are (3, 0, 5) and (-3, 0, 15).
    EXPECT_EQ(path.GetPoint(k - 1), anchor - half + Vector3::right() * s) << k;
    EXPECT_EQ(path.GetPoint(k + 1), anchor + half - Vector3::right() * s) << k;
  }
  EXPECT_EQ(path.GetPoint(11), Vector3(0, 0, 4 * kOffset) - half);

  const auto& vertexPath = generator->GetPath()->vertexPath();
  // The chest's offset is measured along the curve from the last group's anchor, not along z, so
  // the distance of that anchor has to be looked up first.
  const float chestDistance =
      vertexPath.GetClosestDistanceAlongPath({0, 0, 2 * kOffset}) + kChestOffset;
  ASSERT_TRUE(generator->GetChest());
  EXPECT_TRUE(engine::Approximately(generator->GetChest()->transform()->position(),
                                    vertexPath.GetPointAtDistance(chestDistance)));
  // The path bends there: the chest faces along it, not along +z.
  const Vector3 along = vertexPath.GetDirectionAtDistance(chestDistance);
  // Makes sure that the next check means something: on a straight stretch a chest that ignored the
  // path would also face the right way.
  ASSERT_GT(std::abs(along.x), 0.05f);
  EXPECT_TRUE(engine::Approximately(generator->GetChest()->transform()->forward(), along, 1e-3f));
}

TEST_F(LevelGeneratorTest, OneGroupPlacesNoEnemyAndTheChestBeyondTheFirstAnchor) {
  LevelGenerator* generator = Build(1, 1);
  // With one group there is no group anchor, and the end stands at (1 + 1) * 10 = 20.
  EXPECT_EQ(Anchors(*generator),
            (std::vector<Vector3>{{0, 0, -kOffset}, {0, 0, 0}, {0, 0, 2 * kOffset}}));
  EXPECT_TRUE(GroupPositions().empty());
  Chest* chest = generator->GetChest();
  ASSERT_TRUE(chest);
  // With no enemies to stand behind, the chest is measured from the anchor at 0, which puts it at
  // 0 + 5.
  EXPECT_TRUE(engine::Approximately(chest->transform()->position(), {0, 0, kChestOffset}, 1e-4f));
  EXPECT_TRUE(engine::Approximately(chest->transform()->rotation(), Quaternion::identity()));
}

TEST_F(LevelGeneratorTest, NoSwingGivesAStraightPathAlongForward) {
  LevelGenerator* generator = Build(1, 4, {0, 0});
  const auto& vertexPath = generator->GetPath()->vertexPath();
  // Four groups run from z = -10 to z = 50, which is 60 in all.
  EXPECT_NEAR(vertexPath.length(), 6 * kOffset, 1e-3);
  // The fatal ASSERT stops at the first bad point instead of printing one failure for each sample.
  for (const Vector3& p : vertexPath.points())
    ASSERT_EQ(p.x, 0);
  for (float d = 0; d < vertexPath.length(); d += 1.3f)
    ASSERT_TRUE(engine::Approximately(vertexPath.GetDirectionAtDistance(d), Vector3::forward()));
}

TEST_F(LevelGeneratorTest, MovingToTheEndStopsThereAndFacesAlongTheLastPoint) {
  LevelGenerator* generator = Build(1, 3);
  const auto& vertexPath = generator->GetPath()->vertexPath();
  const float length = vertexPath.length();
  Vector3 position;
  Quaternion rotation;
  bool done = false;
  // A step that would reach or pass the end is cut off there, and the returned distance is the one
  // actually reached.
  EXPECT_EQ(generator->MoveAlongPath(0, length, position, rotation, done), length);
  EXPECT_TRUE(done);
  EXPECT_EQ(position, vertexPath.points().back());
  EXPECT_EQ(position, Vector3(0, 0, 4 * kOffset));
  EXPECT_TRUE(engine::Approximately(rotation, Quaternion::LookRotation(Vector3::forward())));
  // Asking for 5 more from the end changes nothing, so a caller may go on calling after done.
  EXPECT_EQ(generator->MoveAlongPath(length, 5, position, rotation, done), length);
  EXPECT_TRUE(done);

  // The lead-in is a straight 10 units from z = -10, so distance 10 is the origin, which the
  // zero-length move below confirms.
  EXPECT_EQ(generator->GetStartDistance(), kOffset);
  EXPECT_FLOAT_EQ(generator->MoveAlongPath(kOffset, 0, position, rotation, done), kOffset);
  EXPECT_FALSE(done);
  EXPECT_TRUE(engine::Approximately(position, Vector3::zero(), 1e-4f));

  // The lead-in runs along the z axis, so the nearest point to (3, 0, -5) is straight across at
  // (0, 0, -5), 5 units from the start.
  const float nearest = generator->GetNearestDistance({3, 0, -5}, position, rotation);
  EXPECT_NEAR(nearest, 5, 1e-3);
  EXPECT_TRUE(engine::Approximately(position, {0, 0, -5}, 1e-3f));
  EXPECT_TRUE(engine::Approximately(rotation, Quaternion::identity(), 1e-3f));
}

TEST_F(LevelGeneratorTest, TheRibbonSamplesThePathFromItsStartAtItsSpacing) {
  LevelGenerator* generator = Build(1, 3, {2, 4}, 0.75f);
  const LineRendererPlus* ribbon = generator->GetGroundPath();
  ASSERT_TRUE(ribbon);
  const auto& vertexPath = generator->GetPath()->vertexPath();
  EXPECT_EQ(ribbon->transform()->parent(), generator->transform());
  // The ribbon's thickness reaches out to each side from the middle, so it is half the path's
  // width.
  EXPECT_EQ(ribbon->m_Thickness, kWidth / 2);
  // Samples start at 0 and stay below the length. A length of 60 would give 80 samples, the last
  // at 59.25, so the end itself is not sampled.
  ASSERT_EQ(ribbon->m_Positions.size(),
            static_cast<size_t>(std::ceil(vertexPath.length() / 0.75f)));
  EXPECT_EQ(ribbon->m_Positions.front(), Vector3(0, 0, -kOffset));
  float d = 0;
  for (const Vector3& p : ribbon->m_Positions) {
    // Distances grow by repeated addition, so sample k must match the path at k * 0.75.
    ASSERT_TRUE(engine::Approximately(p, vertexPath.GetPointAtDistance(d)));
    d += 0.75f;
  }
  ASSERT_TRUE(ribbon->GetComponent<engine::MeshFilter>());
  // Each position becomes a pair of vertices, one for each edge.
  EXPECT_EQ(ribbon->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices().size(),
            2 * ribbon->m_Positions.size());
}

TEST_F(LevelGeneratorTest, PropsWithoutScatterStandOnThePathEdges) {
  // Level 1 plays environment c, so that is the one to change. The asset root is set again after
  // the rewrite and before Build loads from it.
  WriteEnviro("c", 3, 2.5f, 0);
  engine::AssetDatabase::SetRoot(data.Path());
  LevelGenerator* generator = Build(1, 2, {0, 0});
  const std::vector<engine::GameObject*> props = Props(*generator);
  const float length = generator->GetPath()->vertexPath().length();
  // Four props stand in each row, and there is one row for each started 2.5 units of path.
  ASSERT_EQ(props.size(), 4 * static_cast<size_t>(std::ceil(length / 2.5f)));
  for (size_t i = 0; i < props.size(); ++i) {
    const Vector3 p = props[i]->transform()->position();
    // Per row: the inner and the outer lane on one side, then on the other (C points to -x).
    EXPECT_NEAR(p.x, i % 4 < 2 ? -kWidth / 2 : kWidth / 2, 1e-5) << i;
    EXPECT_NEAR(p.z, -kOffset + 2.5f * static_cast<float>(i / 4), 1e-3) << i;
  }
}

TEST_F(LevelGeneratorTest, PropsStandInTheirLanesJitteredAtMostTheScatterAway) {
  constexpr float kScatter = 1;
  WriteEnviro("c", 3, 2.5f, kScatter);
  engine::AssetDatabase::SetRoot(data.Path());
  LevelGenerator* generator = Build(1, 2, {0, 0});
  const std::vector<engine::GameObject*> props = Props(*generator);
  ASSERT_FALSE(props.empty());
  // Per row, as C points to -x: inner and outer lane on one side, then on the other; the
  // outer lane two scatters beyond the inner, so their jitter discs only touch.
  const float inner = kScatter / 2 + kWidth / 2;
  const float lanes[] = {-inner, -(inner + 2 * kScatter), inner, inner + 2 * kScatter};
  float furthest = 0;
  for (size_t i = 0; i < props.size(); ++i) {
    const Vector3 lanePoint(lanes[i % 4], 0, -kOffset + 2.5f * static_cast<float>(i / 4));
    const float away = Vector3::Distance(props[i]->transform()->position(), lanePoint);
    EXPECT_LE(away, kScatter + 1e-4f) << i;
    furthest = std::max(furthest, away);
  }
  // Props left exactly on their lane points would pass the loop above, so at least one must have
  // moved noticeably.
  EXPECT_GT(furthest, kScatter / 2) << "no prop was jittered";
}

TEST_F(LevelGeneratorTest, EachGroupMakesItsCloseStrengthCloseUnitsAndItsDistantStrengthDistant) {
  // One template of each kind, so nothing merges and a group counts its drawn strengths.
  Write("close.json", R"({"type": "Template", "root": {"name": "Close", "components": [
    {"type": "UnitEnemy_Close", "m_UnitData": "units.json", "m_FootprintsDistance": 1}]}})");
  Write("distant.json", R"({"type": "Template", "root": {"name": "Distant", "components": [
    {"type": "UnitEnemy_Distant", "m_UnitData": "units.json", "m_FootprintsDistance": 1}]}})");
  // This replaces the bare units file from the constructor under the same name, so the group
  // template picks up the two unit kinds through its existing reference.
  Write("units.json", R"({"type": "UnitData", "m_CloseEnemyUnits": ["close.json"],
    "m_DistantEnemyUnits": ["distant.json"], "m_CloseUnitLife": [5], "m_DistantUnitLife": [5],
    "m_CloseUnitDamage": [1], "m_DistantUnitDamage": [1]})");
  // The group also needs places to stand. Seven points are enough for the larger case, 1 + 4
  // units.
  Write("enemy_group.json", R"({"type": "Template", "root": {"name": "EnemyGroup",
    "components": [{"type": "EnemyGroup", "m_UnitData": "units.json", "m_Generator": "#Slots"}],
    "children": [{"name": "Slots", "components": [{"type": "PointGeneratorCircle", "m_Points":
      [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0], [5, 0, 0], [6, 0, 0]]}]}]}})");
  struct Case {
    int close;
    int distant;
  };
  for (const Case& c : {Case{3, 1}, Case{1, 4}}) {
    SCOPED_TRACE(c.close);
    engine::AssetDatabase::SetRoot(data.Path());
    engine::SceneManager::SetActiveScene(std::make_unique<engine::Scene>("Test", -1));
    // Each range draws one number: its pairs pin it whatever the curve gives.
    m_Progression.m_EnemyGroupCloseLevelMaxLevel = 1;
    // A strength is drawn from the minimum up to, but not including, the maximum, so 3 and 4 leave
    // only 3.
    m_Progression.m_EnemyGroupCloseMinLevelRange = {c.close, c.close};
    m_Progression.m_EnemyGroupCloseMaxLevelRange = {c.close + 1, c.close + 1};
    m_Progression.m_EnemyGroupDistantLevelMaxLevel = 1;
    m_Progression.m_EnemyGroupDistantMinLevelRange = {c.distant, c.distant};
    m_Progression.m_EnemyGroupDistantMaxLevelRange = {c.distant + 1, c.distant + 1};
    Build(1, 3);
    const std::vector<EnemyGroup*> groups = world.scene().FindObjectsOfType<EnemyGroup>();
    ASSERT_EQ(groups.size(), 2u);
    // Both groups are checked, as each draws its own strengths.
    for (EnemyGroup* group : groups) {
      int close = 0;
      int distant = 0;
      for (UnitEnemy* enemy : group->GetEnemies()) {
        // A successful cast adds true, which counts as 1.
        close += dynamic_cast<UnitEnemy_Close*>(enemy) != nullptr;
        distant += dynamic_cast<UnitEnemy_Distant*>(enemy) != nullptr;
      }
      EXPECT_EQ(close, c.close);
      EXPECT_EQ(distant, c.distant);
    }
  }
}

// Calls CreateProps once and then repeats its draws from the same seed. If the method drew in
// another order, or drew one number more, the replay would no longer match.
TEST_F(LevelGeneratorTest, APropDrawsItsTemplateJitterAndHeadingInOrder) {
  LevelGenerator* generator = Build(1, 2);
  // Build has already placed props, so the new one is recognised by the count growing by one.
  const std::size_t before = Props(*generator).size();
  const Vector3 pathPos(1, 0, 2), cross(-1, 0, 0);
  Random::InitState(5);
  generator->CreateProps(pathPos, cross, 3);
  Random::InitState(5);
  // The index follows the environment's list, rock first and tree second.
  const char* expectedTemplate = Random::Range(0, 2) == 0 ? "Rock" : "Tree";
  const Vector3 jitter = Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0) * Vector3::forward();
  // The upper bound 1 is environment c's scatter. Each draw has a statement of its own, because
  // C++ does not fix the order in which two calls inside one expression are evaluated.
  const float jitterLength = Random::Range(0.0f, 1.0f);
  const Quaternion heading = Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0);

  const std::vector<engine::GameObject*> props = Props(*generator);
  ASSERT_EQ(props.size(), before + 1);
  // New children are appended, so the prop just made is the last.
  const engine::GameObject* prop = props.back();
  EXPECT_EQ(prop->name(), expectedTemplate);
  // The lane point is (1, 0, 2) + (-1, 0, 0) * 3 = (-2, 0, 2), and the jitter is added to that.
  EXPECT_TRUE(engine::Approximately(prop->transform()->position(),
                                    pathPos + cross * 3 + jitter * jitterLength));
  EXPECT_TRUE(engine::Approximately(prop->transform()->rotation(), heading));
}

TEST_F(LevelGeneratorTest, BadDesignerDataIsNamedAndBuildsNothing) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
    float groundPathOffset;
    std::string expected;
  };
  // The files are not restored between cases. The ribbon case needs a sound environment c, so it
  // comes before the cases that rewrite that file, and each of those replaces the one before.
  const std::vector<Case> cases{
      {"ribbon spacing", [] {}, 0,
       "scenes/Test.json: LevelGenerator.m_GroundPathOffset: expected a spacing above 0, found 0"},
      {"prop spacing", [this] { WriteEnviro("c", 3, -1, 1); }, 0.5f,
       "resources/Environments/c.json: m_PropOffset: expected a spacing above 0, found -1"},
      {"no props", [this] { WriteEnviro("c", 3, 3, 1, "[]"); }, 0.5f,
       "resources/Environments/c.json: m_PropPrefabs: expected at least one prop template"},
      {"empty prop", [this] { WriteEnviro("c", 3, 3, 1, "[null]"); }, 0.5f,
       "resources/Environments/c.json: m_PropPrefabs/0: expected a prop template, found null"},
      {"no environment",
       [this] {
         for (const char* name : {"a", "b", "c"})
           std::filesystem::remove(data.Path() / "resources/Environments" /
                                   (name + std::string(".json")));
       },
       0.5f, "resources/Environments: EnviroData: expected at least one environment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    engine::AssetDatabase::SetRoot(data.Path());
    engine::SceneManager::SetActiveScene(std::make_unique<engine::Scene>("Test", -1));
    // Capturing starts before Build, since the error is logged while the level is generated.
    engine::LogCapture log;
    LevelGenerator* generator = Build(1, 3, {2, 4}, c.groundPathOffset);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.expected), 1);
    EXPECT_FALSE(generator->GetPath());
    EXPECT_FALSE(generator->GetChest());
    EXPECT_TRUE(GroupPositions().empty());
    // Starts away from zero so the checks below can tell that the call wrote to it.
    Vector3 position(1, 1, 1);
    Quaternion rotation;
    bool done = false;
    // Without a path the answer is distance 0 at the origin, already done, so something moving
    // along it does not wait for an end that never comes.
    EXPECT_EQ(generator->MoveAlongPath(10, 1, position, rotation, done), 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(position, Vector3::zero());
    EXPECT_EQ(generator->GetNearestDistance({4, 0, 4}, position, rotation), 0);
    // There is no chest here, so the call must simply return.
    generator->OpenChest();
  }
}

TEST_F(LevelGeneratorTest, OpenChestOpensThePlacedChest) {
  LevelGenerator* generator = Build(1, 2);
  world.Step();
  generator->OpenChest();
  auto* animator = generator->GetChest()->GetComponent<engine::Animator>();
  EXPECT_EQ(animator->GetCurrentState(), "Open_chest");
  // The speed of 0 shows that the chest took over the pose, rather than leaving the animator to
  // play the state.
  EXPECT_EQ(animator->speed(), 0);
}

}  // namespace
