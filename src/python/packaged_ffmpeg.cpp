#include "python/packaged_ffmpeg.hpp"

#include "python/convert.hpp"
#include "video/ffmpeg_program.hpp"

namespace korvel::py_bind {
namespace {

constexpr const char* kNoFfmpegNote =
    "korvel found no ffmpeg program: install one on the search path (for example apt-get install ffmpeg), "
    "or install the ffmpeg binary korvel can use with pip install 'korvel[ffmpeg]'";

// Asked from the frame loop's thread, which may have released the interpreter lock.
std::optional<std::string> imageio_ffmpeg_binary() {
    py::gil_scoped_acquire held;
    try {
        return py::str(py::module_::import("imageio_ffmpeg").attr("get_ffmpeg_exe")()).cast<std::string>();
    } catch (const py::error_already_set&) {
        return std::nullopt;  // not installed, or it has no binary for this machine
    }
}

}  // namespace

void use_packaged_ffmpeg() { set_packaged_ffmpeg_finder(imageio_ffmpeg_binary); }

void raise_video_failure(const Error& error) {
    try {
        raise(error);
    } catch (py::error_already_set& raised) {
        if (!find_ffmpeg()) raised.value().attr("add_note")(kNoFfmpegNote);
        throw;
    }
}

}  // namespace korvel::py_bind
