#pragma once
// Generation-checked handles. Every scene object and component owns one slot in a process-wide
// table; destroying it bumps the slot's generation, so every `Ref` to it reads as empty from then on
// and "a missing object is skipped" needs no special case in game code.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mz {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t handleIndex() const { return handleIndex_; }
  uint32_t handleGeneration() const { return handleGeneration_; }

 private:
  uint32_t handleIndex_;
  uint32_t handleGeneration_;
};

namespace handles {
/// The live object in a slot, or null when the generation no longer matches.
Object* Resolve(uint32_t index, uint32_t generation);
/// Number of live handles, for leak checks in tests and soak runs.
size_t LiveCount();
}  // namespace handles

/// Untyped handle; index 0 is never allocated, so a default handle is empty.
struct RefBase {
  uint32_t index = 0;
  uint32_t generation = 0;
  Object* GetObject() const { return index ? handles::Resolve(index, generation) : nullptr; }
  void SetObject(const Object* o) {
    index = o ? o->handleIndex() : 0;
    generation = o ? o->handleGeneration() : 0;
  }
  bool operator==(const RefBase&) const = default;
};

/// Non-owning reference to a scene object or component that reads as empty once it is destroyed.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* p) { SetObject(p); }
  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  Ref& operator=(const T* p) {
    SetObject(p);
    return *this;
  }
};

}  // namespace mz
