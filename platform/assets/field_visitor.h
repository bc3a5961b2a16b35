#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/data_error.h"
#include "platform/assets/enum_names.h"
#include "platform/assets/type_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/animation_curve.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

// Where a data file is being read, for messages, and how its references resolve.
class ReadContext {
 public:
  std::string file;
  std::string base;  // JSON pointer of where reading started, already escaped
  // Resolves "#path" inside the tree and "file.json" in the data folder; null if dangling.
  std::function<Object*(const std::string& reference)> resolve;

  std::string Pointer() const;
  [[noreturn]] void Fail(const std::string& problem) const;
  void Push(std::string segment) { m_Path.push_back(std::move(segment)); }
  void Pop() { m_Path.pop_back(); }

 private:
  std::vector<std::string> m_Path;
};

// Maps objects of a copied hierarchy to their copies; other references stay as they are.
class CopyContext {
 public:
  void Reserve(std::size_t count) { m_Copies.reserve(m_Copies.size() + count); }
  // A later copy of the same original takes its place.
  void Add(const Object* original, Object* copy) {
    m_Copies.push_back({original, copy, m_Copies.size()});
    m_Sorted = false;
  }
  Object* Remap(Object* original) const;

 private:
  struct Entry {
    const Object* original;
    Object* copy;
    std::size_t added;
  };
  // A copy holds a few dozen objects, made by the thousand in a level: a sorted list is
  // searched without the allocation per entry of a hashed map.
  mutable std::vector<Entry> m_Copies;
  mutable bool m_Sorted = true;
};

// How one field type is read from data and copied between instances.
struct FieldType {
  std::string (*expected)();
  void (*read)(const nlohmann::json& json, void* value, ReadContext& context);
  void (*copy)(const void* from, void* to, const CopyContext& context);
};

template <class T>
struct FieldTraits;

template <class T>
const FieldType& FieldTypeOf() {
  static const FieldType type{&FieldTraits<T>::Expected,
                              [](const nlohmann::json& json, void* value, ReadContext& context) {
                                FieldTraits<T>::Read(json, *static_cast<T*>(value), context);
                              },
                              [](const void* from, void* to, const CopyContext& context) {
                                FieldTraits<T>::Copy(*static_cast<const T*>(from),
                                                     *static_cast<T*>(to), context);
                              }};
  return type;
}

// Components, assets and plain records declare their fields to a visitor:
// `visitor.Field("m_Speed", m_Speed)`.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  template <class T>
  void Field(const char* name, T& value) {
    OnField(name, &value, FieldTypeOf<T>());
  }

 protected:
  virtual void OnField(const char* name, void* value, const FieldType& type) = 0;
};

// Reads a JSON object into the fields a visit declares; unknown members are errors.
// `allowed` names members the caller handles itself (such as "type").
void ReadFields(const nlohmann::json& json, const std::function<void(FieldVisitor&)>& visit,
                ReadContext& context, const std::vector<std::string>& allowed = {});
// Copies every declared field from one instance to another of the same type.
void CopyFields(const std::function<void(FieldVisitor&)>& visitFrom,
                const std::function<void(FieldVisitor&)>& visitTo, const CopyContext& context);

template <class T>
concept Record = requires(T& record, FieldVisitor& visitor) {
  record.Visit(visitor);
}
&&!std::is_base_of_v<Object, T>;

// The readers below keep the JSON type out of this header: templates hand the value on to
// them, so only the files that parse data pay for the JSON library.

// A whole number from `least` to `most`, as written in the file; anything else fails naming
// the range and the number written, never a number that a narrowing made of it.
std::int64_t ReadSignedNumber(const nlohmann::json& json, ReadContext& context,
                              const std::string& expected, std::int64_t least, std::int64_t most);
std::uint64_t ReadUnsignedNumber(const nlohmann::json& json, ReadContext& context,
                                 const std::string& expected, std::uint64_t most);
double ReadNumber(const nlohmann::json& json, ReadContext& context, const std::string& expected);
bool ReadBoolean(const nlohmann::json& json, ReadContext& context, const std::string& expected);
bool IsWholeNumber(const nlohmann::json& json);
// The index of the text among `names`; empty when the value is no text or none of them.
std::optional<std::size_t> FindName(const nlohmann::json& json, std::span<const char* const> names);
// The text of a reference; empty for null.
std::optional<std::string> ReadReferenceText(const nlohmann::json& json, ReadContext& context,
                                             const std::string& expected);
std::size_t ReadArraySize(const nlohmann::json& json, ReadContext& context,
                          const std::string& expected);
const nlohmann::json& ArrayElement(const nlohmann::json& json, std::size_t index);

// A whole number that fits T, as written in the file.
template <std::integral T>
T ReadWholeNumber(const nlohmann::json& json, ReadContext& context, const std::string& expected) {
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_signed_v<T>)
    return static_cast<T>(ReadSignedNumber(json, context, expected, Limits::min(), Limits::max()));
  else
    return static_cast<T>(ReadUnsignedNumber(json, context, expected, Limits::max()));
}

// A number that fits a 32-bit float, as written in the file.
float ReadFloat(const nlohmann::json& json, ReadContext& context, const std::string& expected);

template <class T>
requires std::is_arithmetic_v<T>
struct FieldTraits<T> {
  static std::string Expected() {
    if constexpr (std::is_same_v<T, bool>)
      return "true or false";
    if constexpr (std::is_integral_v<T>)
      return "a whole number";
    return "a number";
  }
  static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
    if constexpr (std::is_same_v<T, bool>)
      value = ReadBoolean(json, context, Expected());
    else if constexpr (std::is_integral_v<T>)
      value = ReadWholeNumber<T>(json, context, Expected());
    else if constexpr (std::is_same_v<T, float>)
      value = ReadFloat(json, context, Expected());
    else
      value = static_cast<T>(ReadNumber(json, context, Expected()));
  }
  static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
  static std::string Expected() {
    std::string text = "a whole number";
    if constexpr (HasEnumNames<T>) {
      text += " or one of";
      for (const char* name : EnumNames<T>::names)
        text += std::string(" \"") + name + "\"";
    }
    return text;
  }
  static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
    if (IsWholeNumber(json)) {
      value = static_cast<T>(ReadWholeNumber<std::underlying_type_t<T>>(json, context, Expected()));
      return;
    }
    if constexpr (HasEnumNames<T>) {
      if (const std::optional<std::size_t> index = FindName(json, EnumNames<T>::names)) {
        value = static_cast<T>(*index);
        return;
      }
    }
    context.Fail("expected " + Expected());
  }
  static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldTraits<std::string> {
  static std::string Expected() { return "a text"; }
  static void Read(const nlohmann::json& json, std::string& value, ReadContext& context);
  static void Copy(const std::string& from, std::string& to, const CopyContext&) { to = from; }
};

template <>
struct FieldTraits<Vector2> {
  static std::string Expected() { return "an array of 2 numbers"; }
  static void Read(const nlohmann::json& json, Vector2& value, ReadContext& context);
  static void Copy(const Vector2& from, Vector2& to, const CopyContext&) { to = from; }
};

template <>
struct FieldTraits<Vector2Int> {
  static std::string Expected() { return "an array of 2 whole numbers"; }
  static void Read(const nlohmann::json& json, Vector2Int& value, ReadContext& context);
  static void Copy(const Vector2Int& from, Vector2Int& to, const CopyContext&) { to = from; }
};

template <>
struct FieldTraits<Vector3> {
  static std::string Expected() { return "an array of 3 numbers"; }
  static void Read(const nlohmann::json& json, Vector3& value, ReadContext& context);
  static void Copy(const Vector3& from, Vector3& to, const CopyContext&) { to = from; }
};

template <>
struct FieldTraits<Quaternion> {
  static std::string Expected() { return "an array of 3 angles in degrees"; }
  static void Read(const nlohmann::json& json, Quaternion& value, ReadContext& context);
  static void Copy(const Quaternion& from, Quaternion& to, const CopyContext&) { to = from; }
};

template <>
struct FieldTraits<Color> {
  static std::string Expected() { return "an array of 3 or 4 numbers or a \"#rrggbb\" text"; }
  static void Read(const nlohmann::json& json, Color& value, ReadContext& context);
  static void Copy(const Color& from, Color& to, const CopyContext&) { to = from; }
};

template <>
struct FieldTraits<AnimationCurve> {
  static std::string Expected() {
    return "a curve {\"keys\": [[time, value, inTangent, outTangent], ...], \"preWrapMode\", "
           "\"postWrapMode\"}";
  }
  static void Read(const nlohmann::json& json, AnimationCurve& value, ReadContext& context);
  static void Copy(const AnimationCurve& from, AnimationCurve& to, const CopyContext&) {
    to = from;
  }
};

// The T a reference resolves to: a component of an object, an object of a component, or
// the object itself.
template <class T>
T* ReferenceAs(Object* object) {
  if (!object)
    return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* owner = dynamic_cast<GameObject*>(object))
      return owner->GetComponent<T>();
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* component = dynamic_cast<Component*>(object))
      return component->gameObject();
  }
  return dynamic_cast<T*>(object);
}

template <class T>
struct FieldTraits<Ref<T>> {
  static std::string Expected() { return "a reference to a " + TypeName<T>() + " or null"; }
  static void Read(const nlohmann::json& json, Ref<T>& value, ReadContext& context) {
    const std::optional<std::string> text = ReadReferenceText(json, context, Expected());
    if (!text) {
      value = nullptr;
      return;
    }
    const std::string& reference = *text;
    Object* target = context.resolve(reference);
    if (!target)
      context.Fail("\"" + reference + "\" does not exist (expected " + Expected() + ")");
    T* typed = ReferenceAs<T>(target);
    if (!typed)
      context.Fail("\"" + reference + "\" is not a " + TypeName<T>());
    value = typed;
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& context) {
    to = ReferenceAs<T>(context.Remap(from.get()));
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string Expected() { return "an array of " + FieldTraits<T>::Expected(); }
  static void Read(const nlohmann::json& json, std::vector<T>& value, ReadContext& context) {
    const std::size_t size = ReadArraySize(json, context, Expected());
    value.clear();
    value.resize(size);
    for (size_t i = 0; i < size; ++i) {
      context.Push(std::to_string(i));
      FieldTraits<T>::Read(ArrayElement(json, i), value[i], context);
      context.Pop();
    }
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& context) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i)
      FieldTraits<T>::Copy(from[i], to[i], context);
  }
};

template <Record T>
struct FieldTraits<T> {
  static std::string Expected() { return "an object"; }
  static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
    ReadFields(
        json, [&](FieldVisitor& visitor) { value.Visit(visitor); }, context);
  }
  static void Copy(const T& from, T& to, const CopyContext& context) {
    CopyFields([&](FieldVisitor& visitor) { const_cast<T&>(from).Visit(visitor); },
               [&](FieldVisitor& visitor) { to.Visit(visitor); }, context);
  }
};

}  // namespace engine
