#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Transform;
class Scene;

// A piece of a game object. Its designer-visible fields are declared by Visit, which data
// loading, Instantiate and validation use alike.
class Component : public Object {
 public:
  GameObject* gameObject() const { return m_GameObject; }
  Transform* transform() const;
  Scene* scene() const;

  // Declares the fields: `v.Field("m_Speed", m_Speed)`. Derived classes call their base first.
  virtual void Visit(FieldVisitor& visitor);
  // The registered type name (for messages and data files).
  std::string TypeName() const;

  // A value that loading read but this component cannot work with: the field's name and
  // what was expected and found. Loading refuses the file with it.
  struct FieldProblem {
    std::string field;
    std::string problem;
  };
  virtual std::optional<FieldProblem> CheckReadFields() const { return std::nullopt; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren() const;
  template <class T>
  T* GetComponentInParent() const;

  bool IsBeingDestroyed() const { return m_Destroying; }
  // Whether it is a Behaviour or a Transform, asked for every component made or removed,
  // without the cast's walk up the class chain.
  bool IsBehaviour() const { return m_Kind == Kind::Behaviour; }
  bool IsTransform() const { return m_Kind == Kind::Transform; }

 protected:
  enum class Kind : std::uint8_t { Plain, Behaviour, Transform };
  explicit Component(Kind kind = Kind::Plain) : m_Kind(kind) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* m_GameObject = nullptr;
  Kind m_Kind;
  bool m_Destroying = false;
  bool m_TornDown = false;          // teardown ran; removed at the end of this flush round
  std::uint64_t m_AttachOrder = 0;  // the scene's lists of behaviours are in this order
};

}  // namespace engine
