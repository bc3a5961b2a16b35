/*
 * Gives each object a rising instance ID and a handle that its destructor empties.
 */
#include "platform/core/object.h"

namespace engine {
namespace {
int g_NextInstanceId = 1;
}

Object::Object() : m_InstanceId(g_NextInstanceId++), m_Handle(HandleHold::New(this)) {}

Object::~Object() {
  Expire();
}

}  // namespace engine
