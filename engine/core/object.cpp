#include "engine/core/object.h"

#include <cassert>

#include "engine/core/process_static.h"

namespace mz {
namespace {
struct Slot {
  Object* ptr = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty so a zero handle never resolves
  std::vector<uint32_t> free;
};
// Made when the program loads, so it outlives every object (see process_static.h).
Table& Handles() { return ProcessStatic<Table>::Get(); }
std::size_t gLive = 0;
}  // namespace

Object::Object() {
  auto& slots = Handles().slots;
  auto& free = Handles().free;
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
  auto& s = Handles().slots[handleIndex_];
  assert(s.ptr == this);
  s.ptr = nullptr;
  ++s.generation;  // every outstanding Ref to this slot now reads as empty
  Handles().free.push_back(handleIndex_);
  --gLive;
}

namespace handles {
Object* Resolve(uint32_t index, uint32_t generation) {
  const auto& slots = Handles().slots;
  if (index >= slots.size()) return nullptr;
  const Slot& s = slots[index];
  return s.generation == generation ? s.ptr : nullptr;
}
std::size_t LiveCount() { return gLive; }
}  // namespace handles

}  // namespace mz
