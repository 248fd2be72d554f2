#pragma once
// The one clock of the program. LUMIVANE_FAKE_UTC=YYYY-MM-DDTHH:MM:SS makes it start
// at that instant; LUMIVANE_FAKE_RATE=N then moves it N seconds per real second
// (0 or unset: it stands still; at most a year per second). Tests can set the same
// through SetFake.
#include <cstdint>
#include <optional>

#include "system_time.h"

namespace Clock {

std::int64_t UtcNowMs();
SystemTime UtcNow();
// The computer's own local time at the clock's instant.
SystemTime ComputerLocalNow();

// Starts a fake clock at `startUtcMs` running `rate` seconds per real second;
// std::nullopt returns to the clock the environment asks for, read afresh: the
// fake clock of LUMIVANE_FAKE_UTC (starting again at its instant), else the real one.
void SetFake(std::optional<std::int64_t> startUtcMs, double rate = 0);

}  // namespace Clock
