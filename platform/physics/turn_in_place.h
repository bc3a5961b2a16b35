#pragma once

#include <box2d/box2d.h>

namespace engine {

// What b2Body::SetTransform(position, angle) does to a body that already stands at
// `position` and only turns, done without the turn where the turn cannot count: the body
// has fixed rotation, its mass centre on its origin, only circles centred on it, and no
// coordinate that is -0 or subnormal. Box2D then reads its angle only to rotate zero offsets
// (contacts, boxes, the solver), which gives the same results whatever the angle. What
// counts is done as SetTransform does it: each fixture's box is set where the body stands.
// Returns false, changing nothing, for any other body, and when SetTransform would move a
// box in the broad-phase tree (it left its margin): then SetTransform it must be, so that
// the tree, and with it the order of new contacts, stays the same.
//
// Box2D's angle for the body stays the old one; callers keep the true one for anything
// that rotates a point off the body's centre.
bool TurnInPlace(b2Body& body, b2Vec2 position);

}  // namespace engine
