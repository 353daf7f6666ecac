#include "engine/core/object.h"

#include <cassert>

namespace mz {
namespace {
struct Slot {
  Object* ptr = nullptr;
  uint32_t generation = 1;
};
// Slot 0 stays empty forever so that a zero handle never resolves.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
std::vector<uint32_t>& FreeList() {
  static std::vector<uint32_t> free;
  return free;
}
std::size_t gLive = 0;
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeList();
  if (!free.empty()) {
    handleIndex_ = free.back();
    free.pop_back();
  } else {
    handleIndex_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[handleIndex_].ptr = this;
  handleGeneration_ = slots[handleIndex_].generation;
  ++gLive;
}

Object::~Object() {
  auto& s = Slots()[handleIndex_];
  assert(s.ptr == this);
  s.ptr = nullptr;
  ++s.generation;  // every outstanding Ref to this slot now reads as empty
  FreeList().push_back(handleIndex_);
  --gLive;
}

namespace handles {
Object* Resolve(uint32_t index, uint32_t generation) {
  auto& slots = Slots();
  if (index >= slots.size()) return nullptr;
  const Slot& s = slots[index];
  return s.generation == generation ? s.ptr : nullptr;
}
std::size_t LiveCount() { return gLive; }
}  // namespace handles

}  // namespace mz
