#pragma once
// Waits msec milliseconds while still serving events, so windows stay
// responsive during the recorder's countdown and a pane's waits; the thread
// sleeps while no event is pending instead of spinning a core.
namespace EventWait {
void wait(int msec);
}
