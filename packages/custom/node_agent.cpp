/*
 * Moves an object along its NodePath a little each frame. Start checks the route and decides
 * whether Update may move at all; Update then advances the distance, takes position and heading
 * from the path, and eases the rotation.
 */
#include "packages/custom/node_agent.h"

#include <string>

#include "platform/assets/field_visitor.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/math/float_text.h"

namespace CustomPackages {
void NodeAgent::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_NodePath", m_NodePath);
  v.Field("m_Speed", m_Speed);
  v.Field("m_RotLerpFactor", m_RotLerpFactor);
}

void NodeAgent::Start() {
  m_HasRotation = false;
  m_Distance = 0;
  m_Rotation = engine::Quaternion::identity();
  // This call builds the link chain for good, so the links must already have registered with their
  // nodes, which they do in Link::Awake.
  const std::string problem = m_NodePath.Problem();
  m_CanTravel = problem.empty();
  if (!m_CanTravel) {
    engine::Log::Error("NodeAgent \"" + gameObject()->name() +
                       "\": m_NodePath cannot be travelled (" + problem +
                       "); the agent stays where it is");
    return;
  }
  m_NodePath.onNodeReached.Add(this, &NodeAgent::OnNodeReached);
}

void NodeAgent::Update() {
  if (m_IsPaused || !m_CanTravel)
    return;
  // The distance is not wrapped here; it keeps growing over the laps and NodePath reduces it to a
  // place on the route.
  const float distance = m_Distance + m_Speed * engine::Time::deltaTime;
  transform()->SetPosition(m_NodePath.MoveByDistance(m_Distance, distance, m_Rotation));
  // The first step takes the heading at once; later steps turn by a fraction. With a factor of 5
  // and a frame of 0.02 s, that is a tenth of the remaining turn.
  if (!m_HasRotation) {
    transform()->SetRotation(m_Rotation);
    m_HasRotation = true;
  } else {
    transform()->SetRotation(engine::Quaternion::Lerp(transform()->rotation(), m_Rotation,
                                                      engine::Time::deltaTime * m_RotLerpFactor));
  }
  // Stored after the move, so a listener called during MoveByDistance still reads the old
  // distance().
  m_Distance = distance;
}

void NodeAgent::OnDestroy() {
  m_NodePath.onNodeReached.Remove(this, &NodeAgent::OnNodeReached);
}

engine::Routine NodeAgent::PauseAndResume() {
  m_IsPaused = true;
  co_await engine::WaitForSeconds{0.5f};
  m_IsPaused = false;
}

void NodeAgent::OnNodeReached(int nodeIndex, Node* node, float newDistance) {
  engine::Log::Error("Reached " + std::to_string(nodeIndex) + " / " + node->gameObject()->name() +
                     " / " + engine::ShortestFloatText(newDistance));
}

}  // namespace CustomPackages
