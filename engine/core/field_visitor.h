#pragma once
// A component lists its fields once, in `Visit(FieldVisitor&)`. The same list drives loading from
// prefab JSON, copying with reference remapping in `Instantiate`, and debug inspection.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"

namespace mz {

/// What a reference field may point at; lets loaders pick the right component on an object.
struct RefTarget {
  bool isObject;                   // Ref<SceneObject>
  bool (*accepts)(Object*);        // does this object (or component) fit the field's type
};

template <class T>
RefTarget RefTargetOf();

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char* name, bool& v) = 0;
  virtual void Field(const char* name, int& v) = 0;
  virtual void Field(const char* name, float& v) = 0;
  virtual void Field(const char* name, std::string& v) = 0;
  virtual void Field(const char* name, Vector2& v) = 0;
  virtual void Field(const char* name, Vector3& v) = 0;
  virtual void Field(const char* name, Quaternion& v) = 0;
  virtual void Field(const char* name, Color& v) = 0;
  virtual void Field(const char* name, std::vector<int>& v) = 0;
  virtual void Field(const char* name, std::vector<float>& v) = 0;
  virtual void Field(const char* name, std::vector<std::string>& v) = 0;
  virtual void Field(const char* name, std::vector<Vector3>& v) = 0;
  virtual void Field(const char* name, RefBase& v, RefTarget target) = 0;
  virtual void Field(const char* name, std::vector<RefBase>& v, RefTarget target) = 0;

  /// Fields of a plain nested struct that has its own `Visit`.
  virtual void BeginStruct(const char* name) {}
  virtual void EndStruct() {}

  // Convenience spellings so components write `v("speed", speed)` for every kind of field.
  template <class T>
  void operator()(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
      int i = static_cast<int>(value);
      Field(name, i);
      value = static_cast<T>(i);
    } else if constexpr (std::is_base_of_v<RefBase, T>) {
      Field(name, static_cast<RefBase&>(value), RefTargetOf<typename RefElement<T>::type>());
    } else if constexpr (IsRefVector<T>::value) {
      std::vector<RefBase> tmp(value.begin(), value.end());
      Field(name, tmp, RefTargetOf<typename IsRefVector<T>::element>());
      value.resize(tmp.size());
      for (size_t i = 0; i < tmp.size(); ++i) static_cast<RefBase&>(value[i]) = tmp[i];
    } else if constexpr (HasVisit<T>::value) {
      BeginStruct(name);
      value.Visit(*this);
      EndStruct();
    } else {
      Field(name, value);
    }
  }

 private:
  template <class T>
  struct RefElement;
  template <class T>
  struct RefElement<Ref<T>> {
    using type = T;
  };
  template <class T>
  struct IsRefVector : std::false_type {};
  template <class T>
  struct IsRefVector<std::vector<Ref<T>>> : std::true_type {
    using element = T;
  };
  template <class T, class = void>
  struct HasVisit : std::false_type {};
  template <class T>
  struct HasVisit<T, std::void_t<decltype(std::declval<T&>().Visit(std::declval<FieldVisitor&>()))>>
      : std::true_type {};
};

class SceneObject;

template <class T>
RefTarget RefTargetOf() {
  return RefTarget{std::is_same_v<T, SceneObject>,
                   [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }};
}

}  // namespace mz
