/*
 * Fills a type registry with the platform's types and then the package's components, pairing a C++
 * class with a text name in each call.
 */
#include "packages/custom/custom_types.h"

#include "packages/custom/link_bezier.h"
#include "packages/custom/link_straight.h"
#include "packages/custom/node.h"
#include "packages/custom/node_agent.h"
#include "packages/custom/point_generator_circle.h"
#include "packages/custom/point_generator_donut.h"
#include "packages/custom/point_generator_parallelepiped.h"
#include "packages/custom/point_generator_rectangle.h"
#include "packages/custom/point_generator_sphere.h"
#include "packages/custom/self_destroy.h"
#include "platform/engine_types.h"

namespace CustomPackages {

void RegisterCustomTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  // The name is a separate string, so renaming a class does not change the name it is registered
  // under.
  registry.AddComponent<SelfDestroy>("SelfDestroy");
  registry.AddComponent<PointGeneratorCircle>("PointGeneratorCircle");
  registry.AddComponent<PointGeneratorDonut>("PointGeneratorDonut");
  registry.AddComponent<PointGeneratorRectangle>("PointGeneratorRectangle");
  registry.AddComponent<PointGeneratorParallelepiped>("PointGeneratorParallelepiped");
  registry.AddComponent<PointGeneratorSphere>("PointGeneratorSphere");
  registry.AddComponent<Node>("Node");
  // Link itself is abstract and cannot be created, so just its concrete shapes are registered.
  // NodePath is not a Behaviour; NodeAgent visits it as a field.
  registry.AddComponent<Link_Straight>("Link_Straight");
  registry.AddComponent<Link_Bezier>("Link_Bezier");
  registry.AddComponent<NodeAgent>("NodeAgent");
}

}  // namespace CustomPackages
