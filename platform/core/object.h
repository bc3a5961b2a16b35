#pragma once

#include <string>

#include "platform/core/object_handle.h"

namespace engine {

// Root of everything a Ref can point at: game objects, components and data assets.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  int GetInstanceID() const { return m_InstanceId; }
  const HandleHold& Handle() const { return m_Handle; }

 protected:
  // Every Ref to this object reads empty from now on.
  void Expire() { m_Handle->target = nullptr; }

 private:
  std::string m_Name;
  int m_InstanceId;
  HandleHold m_Handle;
};

}  // namespace engine
