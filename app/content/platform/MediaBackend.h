#pragma once

namespace platform {

// Prepares the media back end before the first player is made: a video sink
// that is found at once, and where the machine has no sound output, audio
// goes to a sink that needs no device, so playing a video with sound cannot
// stall on a missing one.
void prepareMediaPlayback();

} // namespace platform
