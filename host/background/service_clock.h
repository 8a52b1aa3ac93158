// The reminder service's clock. Normally the wall clock; with the test seam
// switched on (TALVO_TEST_SEAMS=1) TALVO_CLOCK_OFFSET_S moves it by whole
// seconds and TALVO_CLOCK_SCALE makes it run that many times faster, so tests
// reach a reminder or the end of a snooze without waiting real minutes.
#pragma once

#include <cstdint>

namespace talvo {

class ServiceClock {
 public:
  // Reads the seam from the environment.
  static ServiceClock fromEnvironment();
  ServiceClock(double offsetSeconds, double scale);

  // Milliseconds since the epoch on this clock.
  int64_t nowMs() const;
  // The wall-clock time (ms since the epoch) at which this clock reads `ms`.
  int64_t wallTimeOf(int64_t ms) const;

 private:
  int64_t startWallMs_;
  double offsetMs_;
  double scale_;
};

}  // namespace talvo
