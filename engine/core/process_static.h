#pragma once
// Process-wide tables that objects enter when they are made and leave when they are destroyed: the
// handle slots, the lists of physics worlds, cameras, renderers and canvases. Such a table has to
// outlive every object in it, also one that a program keeps in a function-local static (a benchmark's
// world, say), which exit tears down in the reverse order of the making.
//
// `ProcessStatic<T>::Get()` makes its table on first use, like a function-local static, and in any
// case when the program loads, before main. A table made then is torn down after everything main
// made, so the last object to leave it still finds it whole.
//
//   std::vector<Camera*>& Registry() { return ProcessStatic<std::vector<Camera*>>::Get(); }
//
// Two tables of the same type tell themselves apart by a `Tag` type.
namespace mz {

template <class T, class Tag = T>
class ProcessStatic {
 public:
  static T& Get() {
    static T table;
    (void)madeAtLoad_;  // names the member, so the program makes the table as it loads
    return table;
  }

 private:
  static inline const bool madeAtLoad_ = (Get(), true);
};

}  // namespace mz
