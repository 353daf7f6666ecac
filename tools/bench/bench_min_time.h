#pragma once
// The least running time of a benchmark that wants long runs for steady figures (frame times): its
// own choice, unless MZ_BENCH_MIN_TIME gives seconds in its place. The test suite's smoke runs set
// it to see every benchmark through once, quickly.
//
//   BENCHMARK(BM_Frame)->MinTime(mz::bench::MinTime(3.0));
#include <cstdlib>

namespace mz::bench {

inline double MinTime(double seconds) {
  const char* given = std::getenv("MZ_BENCH_MIN_TIME");
  if (!given || !*given) return seconds;
  char* end = nullptr;
  const double value = std::strtod(given, &end);
  return end != given && *end == '\0' && value > 0 ? value : seconds;
}

}  // namespace mz::bench
