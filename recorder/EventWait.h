#pragma once
// Waits msec milliseconds while still serving events (at most 100 ms at a
// time), so the windows stay responsive during the countdown and the stop.
namespace EventWait {
void wait(int msec);
}
