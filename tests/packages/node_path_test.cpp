/*
 * Lays small networks of nodes and links in a test scene and checks movement along them in three
 * layers: the shape of a single link, the route a NodePath makes from its nodes, and the agent
 * that follows a route frame by frame. Many tests share one route through A, B and C at x = 0, 10
 * and 20, whose moving mode decides what happens after the last node. Links are laid before a path
 * is first used, because it builds its chain once and keeps it. The last test repeats the journey
 * in a loaded demo scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "packages/custom/custom_types.h"
#include "packages/custom/link_bezier.h"
#include "packages/custom/link_straight.h"
#include "packages/custom/node.h"
#include "packages/custom/node_agent.h"
#include "packages/custom/node_path.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "support/scene_fixture.h"

namespace {

using CustomPackages::Link_Bezier;
using CustomPackages::Link_Straight;
using CustomPackages::Node;
using CustomPackages::NodePath;
using engine::Vector3;
using Mode = NodePath::MovingMode;

// The amount by which a reported distance lies past a node. Added to 10 or 20 it is lost in float
// rounding, so it shows up only in reports close to zero.
constexpr float kTiny = engine::Mathf::Epsilon;

// Allows for the rounding that gathers when positions are worked out from distances.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_TRUE(engine::Approximately(actual, expected, 1e-4f))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

// A scene to lay networks in. Links are created inside a build so that they register with
// their nodes only once their fields are set, as when a scene file is loaded.
class NodeNetwork : public ::testing::Test {
 protected:
  Node* AddNode(const std::string& name, Vector3 position) {
    engine::GameObject* object = world.Create(name);
    object->transform()->SetPosition(position);
    return object->AddComponent<Node>();
  }

  template <class L>
  L* AddLink(Node* from, Node* to, engine::GameObject* control = nullptr) {
    world.scene().BeginBuild();
    auto* link = world.Create("Link")->AddComponent<L>();
    link->m_FromNode = from;
    link->m_ToNode = to;
    // Drops the assignment for link types that have no control point, which would not compile
    // otherwise.
    if constexpr (std::is_same_v<L, Link_Bezier>)
      link->m_ControlTr = control;
    world.scene().EndBuild();
    return link;
  }

  Link_Bezier* AddBezier(Node* from, Node* to, Vector3 controlPosition) {
    engine::GameObject* control = world.Create("Control");
    control->transform()->SetPosition(controlPosition);
    return AddLink<Link_Bezier>(from, to, control);
  }

  // Three nodes 10 units apart along x, joined in order, and a closing link written from
  // the first node to the last, so that a loop travels it backwards.
  NodePath Line(Mode mode) {
    NodePath path;
    path.m_Path = {a, b, c};
    path.m_MovingMode = mode;
    return path;
  }

  void SetUp() override {
    // Comes first, so that the node and link types are known to the registry before components of
    // them are made.
    CustomPackages::RegisterCustomTypes(engine::TypeRegistry::Global());
    a = AddNode("A", {0, 0, 0});
    b = AddNode("B", {10, 0, 0});
    c = AddNode("C", {20, 0, 0});
    AddLink<Link_Straight>(a, b);
    AddLink<Link_Straight>(b, c);
    AddLink<Link_Straight>(a, c);
  }

  testsupport::SceneFixture world;
  Node* a = nullptr;
  Node* b = nullptr;
  Node* c = nullptr;
};

TEST_F(NodeNetwork, LinksRegisterBothEndsWithTheirDirection) {
  Node* lone = AddNode("Lone", {5, 5, 5});
  EXPECT_TRUE(a->IsNodeReachable(b));
  EXPECT_TRUE(b->IsNodeReachable(a));
  EXPECT_FALSE(a->IsNodeReachable(lone));
  EXPECT_FALSE(lone->IsNodeReachable(a));
  EXPECT_FALSE(lone->GetLink(a).has_value());
  ASSERT_TRUE(a->GetLink(b).has_value());
  // Both ends hold the same link object and differ only in this flag, which is how one link serves
  // travel in both directions.
  EXPECT_TRUE(a->GetLink(b)->m_Forward);
  EXPECT_FALSE(b->GetLink(a)->m_Forward);
  EXPECT_EQ(a->GetLink(b)->m_Link, b->GetLink(a)->m_Link);
}

TEST_F(NodeNetwork, ALinkWithoutBothEndsOrAControlPointJoinsNothingAndSaysWhy) {
  engine::LogCapture log;
  AddLink<Link_Straight>(a, nullptr);
  auto* noControl = AddLink<Link_Bezier>(a, c);
  EXPECT_TRUE(
      log.Contains("Link_Straight \"Link\": m_FromNode and m_ToNode must both name a Node"));
  EXPECT_TRUE(log.Contains("Link_Bezier \"Link\": m_ControlTr must name the control point object"));
  EXPECT_NE(a->GetLink(c)->m_Link.get(), noControl);  // the straight one registered first
}

TEST_F(NodeNetwork, AStraightLinkExtrapolatesWhileABezierLinkClampsToItsEnds) {
  Node* d = AddNode("D", {0, 0, 10});
  auto* straight = AddLink<Link_Straight>(a, b);
  auto* bezier = AddBezier(a, d, {5, 0, 5});
  // The link runs from x = 0 to 10 and goes on at the same rate beyond its ends, so a distance of
  // 15 and a time of 1.5 both give x = 15.
  ExpectNear(straight->GetPositionByDistance(15), {15, 0, 0});
  ExpectNear(straight->GetPositionByDistance(-2), {-2, 0, 0});
  ExpectNear(straight->GetPositionByTime(1.5f), {15, 0, 0});
  ExpectNear(bezier->GetPositionByDistance(bezier->GetLength() + 5), {0, 0, 10});
  ExpectNear(bezier->GetPositionByDistance(-5), {0, 0, 0});
  // Halfway, the curve takes a quarter of each end and half of the control point: x is 0.5 * 5 =
  // 2.5 and z is 0.5 * 5 + 0.25 * 10 = 5.
  ExpectNear(bezier->GetPositionByTime(0.5f), {2.5f, 0, 5});
}

TEST_F(NodeNetwork, BezierLengthIsMeasuredFromItsFirstSampleAndMapsDistanceOntoTheParameter) {
  // A control point midway makes the curve a straight line travelled at constant speed,
  // so the measure skips exactly the first hundredth of the line.
  auto* flat = AddBezier(a, b, {5, 0, 0});
  EXPECT_NEAR(flat->GetLength(), 9.9f, 1e-3f);
  // Half of the measured 9.9 must still give the middle at 5, because the distance is turned into
  // a share of the length, 4.95 / 9.9 = 0.5, and not added to the start.
  ExpectNear(flat->GetPositionByDistance(flat->GetLength() / 2), {5, 0, 0});

  // A bent curve is longer than its chord and shorter than the control polygon.
  Node* d = AddNode("D", {0, 0, 10});
  auto* bent = AddBezier(a, d, {10, 0, 5});
  EXPECT_GT(bent->GetLength(), 10.0f);
  // Both sides of the control polygon are as long as the root of 125, which makes the upper limit
  // about 22.4.
  EXPECT_LT(bent->GetLength(), 2 * Vector3(10, 0, 5).magnitude());
}

TEST_F(NodeNetwork, ALinkKeepsTheShapeCachedAtItsFirstUse) {
  auto* straight = AddLink<Link_Straight>(a, b);
  EXPECT_FLOAT_EQ(straight->GetLength(), 10);
  a->transform()->SetPosition({0, 0, 5});
  b->transform()->SetPosition({100, 0, 0});
  // The GetLength call above was the first use, so neither the length nor the direction follows
  // the moved ends. Only the start does: ten units along x from the new place of A give (10, 0,
  // 5), although B now stands at x = 100.
  EXPECT_FLOAT_EQ(straight->GetLength(), 10);
  ExpectNear(straight->GetPositionByDistance(10), {10, 0, 5});  // shifted with its start
}

TEST_F(NodeNetwork, RouteLengthDependsOnTheMovingMode) {
  // One way is 10 + 10 = 20. PING_PONG adds the way back, and LOOP adds the closing link between C
  // and A, which is 20 long as well, so both come to 40.
  for (auto [mode, length] : {std::tuple{Mode::TELEPORT, 20.0f}, std::tuple{Mode::PING_PONG, 40.0f},
                              std::tuple{Mode::LOOP, 40.0f}}) {
    NodePath path = Line(mode);
    EXPECT_FLOAT_EQ(path.GetLength(), length) << static_cast<int>(mode);
    EXPECT_EQ(path.Problem(), "");
  }
}

TEST_F(NodeNetwork, PositionsFollowTheChainAndWrapAroundTheRoute) {
  struct Case {
    Mode mode;
    float distance;
    Vector3 expected;
  };
  // On the 20 units of TELEPORT, 25 wraps to 5 and exactly 20 is already the start again.
  // PING_PONG at 25 is 5 into the way back, so x = 20 - 5 = 15, and 65 first wraps by 40 to that
  // same 25. LOOP at 39 is 19 along the closing link, 1 short of A. A negative distance does not
  // wrap but runs on in front of A.
  const std::vector<Case> cases{
      {Mode::TELEPORT, 5, {5, 0, 0}},    {Mode::TELEPORT, 25, {5, 0, 0}},
      {Mode::TELEPORT, 20, {0, 0, 0}},   {Mode::PING_PONG, 15, {15, 0, 0}},
      {Mode::PING_PONG, 25, {15, 0, 0}}, {Mode::PING_PONG, 37, {3, 0, 0}},
      {Mode::LOOP, 25, {15, 0, 0}},      {Mode::LOOP, 39, {1, 0, 0}},
      {Mode::PING_PONG, 65, {15, 0, 0}}, {Mode::TELEPORT, -5, {-5, 0, 0}},
  };
  for (const Case& test : cases) {
    NodePath path = Line(test.mode);
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(test.mode)) + " at " +
                 std::to_string(test.distance));
    ExpectNear(path.GetPosByDistance(test.distance), test.expected);
  }
}

TEST_F(NodeNetwork, ALinkTravelledAgainstItsDirectionCountsFromItsOtherEnd) {
  NodePath path;
  path.m_Path = {b, a};  // the link runs from A to B
  // Three units from B towards A lie at 10 - 3 = 7 on the link.
  ExpectNear(path.GetPosByDistance(3), {7, 0, 0});
}

TEST_F(NodeNetwork, NodeDistanceIsWhereTheRouteFirstReachesTheNode) {
  Node* away = AddNode("Away", {0, 0, 50});
  for (Mode mode : {Mode::TELEPORT, Mode::PING_PONG, Mode::LOOP}) {
    NodePath path = Line(mode);
    EXPECT_FLOAT_EQ(path.GetNodeDistance(a), 0);
    EXPECT_FLOAT_EQ(path.GetNodeDistance(b), 10);
    EXPECT_FLOAT_EQ(path.GetNodeDistance(c), 20);
    // A node off the route gives the full route length, 20 for TELEPORT and 40 for the other two.
    // For TELEPORT this is also the distance of C, so the result alone does not tell the two
    // apart.
    EXPECT_FLOAT_EQ(path.GetNodeDistance(away), path.GetLength());
  }
}

// One report of the path. Its equality compares the distance exactly, so the expected values have
// to carry the tiny offsets as well.
struct Reached {
  int index;
  Node* node;
  float distance;
  bool operator==(const Reached&) const = default;
};

// Makes one move and returns the nodes reported on the way. The address of a local serves as the
// key of the subscription, which is removed before returning because the lambda refers to the
// local list.
std::vector<Reached> Move(NodePath& path, float from, float to) {
  std::vector<Reached> reached;
  int owner = 0;
  path.onNodeReached.Add(&owner, [&](int index, Node* node, float distance) {
    reached.push_back({index, node, distance});
  });
  engine::Quaternion heading;
  path.MoveByDistance(from, to, heading);
  path.onNodeReached.Remove(&owner);
  return reached;
}

TEST_F(NodeNetwork, MovesReportTheStartAndOneNodeForTheLinkTheyLeave) {
  struct Case {
    Mode mode;
    float from, to;
    std::vector<Reached> expected;
  };
  // A move that starts at 0 or before it reports A first, and then the end of the link it leaves.
  // Passing 40, where a round of PING_PONG or LOOP ends, reports A with a distance counted from
  // the new round, so close to 0 and not 40.
  const std::vector<Case> cases{
      {Mode::TELEPORT, 0, 1, {{0, a, 2 * kTiny}}},
      {Mode::TELEPORT, -1, 1, {{0, a, 2 * kTiny}}},
      {Mode::TELEPORT, 0, 15, {{0, a, 2 * kTiny}, {1, b, 10 + kTiny}}},
      {Mode::TELEPORT, 2, 3, {}},
      {Mode::TELEPORT, 9.9f, 10.1f, {{1, b, 10 + kTiny}}},
      // Across two nodes only the end of the first link is reported.
      {Mode::PING_PONG, 5, 25, {{1, b, 10 + kTiny}}},
      {Mode::TELEPORT, 19.9f, 20.1f, {{2, c, 20 + kTiny}}},
      {Mode::PING_PONG, 19.9f, 20.1f, {{2, c, 20 + kTiny}}},
      {Mode::PING_PONG, 39.9f, 40.1f, {{0, a, kTiny}}},
      {Mode::LOOP, 39.9f, 40.1f, {{0, a, kTiny}}},
  };
  for (const Case& test : cases) {
    NodePath path = Line(test.mode);
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(test.mode)) + " from " +
                 std::to_string(test.from) + " to " + std::to_string(test.to));
    EXPECT_EQ(Move(path, test.from, test.to), test.expected);
  }
}

TEST_F(NodeNetwork, AMoveReturnsTheNewPlaceAndTheHeadingOfTheStep) {
  NodePath path = Line(Mode::TELEPORT);
  engine::Quaternion heading;
  // On a route of 20 the target 21 wraps to 1, so the place returned lies behind the one at 19.
  ExpectNear(path.MoveByDistance(19, 21, heading), {1, 0, 0});  // the teleport jump
  NodePath back = Line(Mode::PING_PONG);
  // On the way back 24 is x = 16 and 26 is x = 14. The step points towards smaller x, which is why
  // the heading turns forward into left.
  ExpectNear(back.MoveByDistance(24, 26, heading), {14, 0, 0});
  ExpectNear(heading * Vector3::forward(), Vector3::left());
}

TEST_F(NodeNetwork, ARouteThatCannotBeTravelledSaysWhyAndStaysAtItsFirstNode) {
  Node* lone = AddNode("Lone", {0, 0, 30});
  Node* twin = AddNode("Twin", {0, 0, 30});
  // The two nodes share one place, so their link joins them but has no length, as the last case
  // needs.
  AddLink<Link_Straight>(lone, twin);
  struct Case {
    std::vector<engine::Ref<Node>> nodes;
    Mode mode;
    std::string problem;
  };
  const std::vector<Case> cases{
      {{}, Mode::TELEPORT, "m_Path needs at least 2 nodes and has 0"},
      {{a}, Mode::TELEPORT, "m_Path needs at least 2 nodes and has 1"},
      {{a, b, lone}, Mode::TELEPORT, "m_Path[1] \"B\" has no link to m_Path[2] \"Lone\""},
      {{a, b}, Mode::PING_PONG, ""},
      {{a, nullptr}, Mode::TELEPORT, "m_Path[1] names no node"},
      {{lone, twin}, Mode::LOOP, "the route has no length: its nodes all stand in one place"},
  };
  for (const Case& test : cases) {
    NodePath path;
    path.m_Path = test.nodes;
    path.m_MovingMode = test.mode;
    SCOPED_TRACE(test.problem);
    EXPECT_EQ(path.Problem(), test.problem);
    // The case without a problem shows that two joined nodes are enough; the checks for standing
    // still below do not apply to it.
    if (test.problem.empty())
      continue;
    EXPECT_EQ(path.GetLength(), 0);
    // An empty route has no first node, so the origin stands in for it.
    const Vector3 first =
        test.nodes.empty() ? Vector3::zero() : test.nodes[0]->transform()->position();
    ExpectNear(path.GetPosByDistance(5), first);
    EXPECT_TRUE(Move(path, 0, 5).empty());
  }
}

TEST_F(NodeNetwork, TheChainIsBuiltOnceAtFirstUse) {
  NodePath path = Line(Mode::TELEPORT);
  EXPECT_FLOAT_EQ(path.GetLength(), 20);
  path.m_MovingMode = Mode::PING_PONG;
  path.m_Path = {a, b};
  EXPECT_FLOAT_EQ(path.GetLength(), 20);
}

class NodeAgentTest : public NodeNetwork {
 protected:
  CustomPackages::NodeAgent* AddAgent(Mode mode, float speed) {
    auto* agent = world.Create("Agent")->AddComponent<CustomPackages::NodeAgent>();
    // The fields are set after the component is added, in time for the first frame, which is when
    // the agent starts to travel.
    agent->m_NodePath = Line(mode);
    agent->m_Speed = speed;
    return agent;
  }

  // Open for the whole of each test, as the agent writes its reports of reached nodes at error
  // level.
  engine::LogCapture m_NodeReports;
};

TEST_F(NodeAgentTest, TravelsAtItsSpeedAndLogsTheStartInItsFirstFrame) {
  engine::LogCapture log;
  auto* agent = AddAgent(Mode::TELEPORT, 60);  // one unit per frame
  world.Step();
  // The start is reported at twice the tiny offset, which prints as 3e-45. At B and C the offset
  // is lost in rounding, so those print as plain 10 and 20.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Reached 0 / A / 3e-45"), 1);
  ExpectNear(agent->transform()->position(), {1, 0, 0});
  EXPECT_TRUE(engine::Approximately(agent->transform()->rotation(),
                                    engine::Quaternion::LookRotation(Vector3::right())));
  world.Step(9);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Reached 1 / B / 10"), 1);
  world.Step(11);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Reached 2 / C / 20"), 1);
  ExpectNear(agent->transform()->position(), {1, 0, 0});  // jumped back to the start
  // The agent's own distance keeps counting over the rounds, 1 + 9 + 11 = 21, while its place on
  // the route of 20 has wrapped to 1.
  EXPECT_FLOAT_EQ(agent->distance(), 21);
}

TEST_F(NodeAgentTest, TurnsTowardsANewHeadingByItsTurningFactor) {
  Node* corner = AddNode("Corner", {10, 0, 10});
  AddLink<Link_Straight>(b, corner);
  auto* agent = AddAgent(Mode::TELEPORT, 60);
  // Replaced before the first frame, since a path keeps the chain it has once built.
  agent->m_NodePath.m_Path = {a, b, corner};
  agent->m_RotLerpFactor = 6;  // a tenth of the way per frame
  world.Step(11);              // the first step after the corner
  const engine::Quaternion alongX = engine::Quaternion::LookRotation(Vector3::right());
  // Ten frames lead along x to B, and the eleventh heads along z, whose rotation is the identity.
  // With 6 / 60 = 0.1 the agent has turned a tenth of the way from the one to the other.
  EXPECT_TRUE(engine::Approximately(
      agent->transform()->rotation(),
      engine::Quaternion::Lerp(alongX, engine::Quaternion::identity(), 0.1f)));
}

TEST_F(NodeAgentTest, StandsStillWhilePaused) {
  auto* agent = AddAgent(Mode::LOOP, 60);
  world.Step(3);
  agent->StartCoroutine(agent->PauseAndResume());
  // The pause lasts more than 0.4 s and less than 0.6 s: the agent still stands at 3, where three
  // frames had brought it, and 0.2 s later it has moved on.
  world.RunGameSeconds(0.4f);
  ExpectNear(agent->transform()->position(), {3, 0, 0});
  world.RunGameSeconds(0.2f);
  EXPECT_GT(agent->transform()->position().x, 3);
}

TEST_F(NodeAgentTest, AnAgentOnABrokenRouteStaysWhereItIsAndSaysWhy) {
  engine::LogCapture log;
  auto* agent = world.Create("Agent")->AddComponent<CustomPackages::NodeAgent>();
  agent->transform()->SetPosition({4, 4, 4});
  agent->m_NodePath.m_Path = {a};
  world.Step(5);
  // Asked on its own, a path like this answers with the place of its first node, but the agent
  // must not be moved there.
  ExpectNear(agent->transform()->position(), {4, 4, 4});
  EXPECT_TRUE(
      log.Contains("NodeAgent \"Agent\": m_NodePath cannot be travelled (m_Path needs at "
                   "least 2 nodes and has 1)"));
}

TEST(NodeDemoScene, AnAgentTravelsTheDemoNetwork) {
  // Done before the scene loads, so that the loader can create the node components it finds there.
  CustomPackages::RegisterCustomTypes(engine::TypeRegistry::Global());
  testsupport::SceneFixture world;
  engine::LogCapture log;
  world.Load("Demo_NodePath");
  auto* agent = world.scene().FindObjectOfType<CustomPackages::NodeAgent>();
  ASSERT_NE(agent, nullptr);
  const Vector3 start = agent->transform()->position();
  world.RunGameSeconds(4);
  EXPECT_NE(agent->transform()->position(), start);
  EXPECT_EQ(agent->m_NodePath.Problem(), "");
  // The text stops before the distance of the start, which is only a tiny offset. The next check
  // names the distance of the second node, 12, which the agent must have reached within the four
  // seconds.
  EXPECT_TRUE(log.Contains("Reached 0 / North West / "));
  EXPECT_TRUE(log.Contains("Reached 1 / North East / 12"));
}

}  // namespace
