#pragma once
// ffmpeg from the imageio-ffmpeg package (pip install 'korvel[ffmpeg]') where PATH has none.
#include "engine/error.hpp"

namespace korvel::py_bind {

// Lets the encoder fall back on the ffmpeg binary that imageio-ffmpeg ships, when that package
// is installed; called once at import.
void use_packaged_ffmpeg();

// Raises the OSError of a failed video render; when there is no ffmpeg to run at all, the
// exception carries a note that says how to get one.
[[noreturn]] void raise_video_failure(const Error& error);

}  // namespace korvel::py_bind
