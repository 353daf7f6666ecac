/*
 * Derives whole seconds from millisecond readings and supplies the shifted system time.
 */
#include "server/core/clock.h"

#include <chrono>

namespace mz::server {

int64_t Clock::NowSeconds() const {
  const int64_t millis = NowMillis();
  // Plain division would round towards zero; -1 ms must give -1 s: (1 + 999) / 1000 = 1, negated.
  return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
}

int64_t SystemClock::NowMillis() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + offsetMillis_;
}

}  // namespace mz::server
