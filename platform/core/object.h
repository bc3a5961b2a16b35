#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by every Ref to one object; cleared when the object is removed.
struct ObjectHandle {
  Object* target = nullptr;
};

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
  const std::shared_ptr<ObjectHandle>& Handle() const { return m_Handle; }

 protected:
  // Every Ref to this object reads empty from now on.
  void Expire() { m_Handle->target = nullptr; }

 private:
  std::string m_Name;
  int m_InstanceId;
  std::shared_ptr<ObjectHandle> m_Handle;
};

}  // namespace engine
