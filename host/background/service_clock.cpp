/*
 * A clock that runs from the wall time at construction, shifted by an offset and sped up by a
 * scale; wallTimeOf inverts nowMs so the timer can be set on the real clock. Without the seam,
 * offset 0 and scale 1 make it the wall clock.
 */
#include "background/service_clock.h"

#include <glib.h>

#include <cmath>
#include <cstdlib>

namespace talvo {
namespace {

int64_t wallNowMs() { return g_get_real_time() / 1000; }

double numberOf(const char* text, double fallback) {
  // A value is used only when the whole text is a finite number; otherwise the fallback applies.
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  return (*end == '\0' && std::isfinite(value)) ? value : fallback;
}

}  // namespace

ServiceClock ServiceClock::fromEnvironment() {
  if (g_strcmp0(g_getenv("TALVO_TEST_SEAMS"), "1") != 0) return ServiceClock(0, 1);
  const double scale = numberOf(g_getenv("TALVO_CLOCK_SCALE"), 1);
  return ServiceClock(numberOf(g_getenv("TALVO_CLOCK_OFFSET_S"), 0), scale > 0 ? scale : 1);
}

ServiceClock::ServiceClock(double offsetSeconds, double scale)
    : startWallMs_(wallNowMs()), offsetMs_(offsetSeconds * 1000), scale_(scale) {}

int64_t ServiceClock::nowMs() const {
  const int64_t wall = wallNowMs();
  // With scale 60 and offset 0, 1000 wall ms after start the clock reads start + 60,000.
  return startWallMs_ + static_cast<int64_t>(offsetMs_ + (wall - startWallMs_) * scale_);
}

int64_t ServiceClock::wallTimeOf(int64_t ms) const {
  // Rounded up so the timer never fires before the clock reaches `ms`: start + 60,000 at scale 60
  // gives start + 1000.
  return startWallMs_ + static_cast<int64_t>(std::ceil((ms - startWallMs_ - offsetMs_) / scale_));
}

}  // namespace talvo
