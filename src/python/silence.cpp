/*
 * Registers render_silence_to on the module. It converts the path argument to text, takes the
 * renderer backend from the environment, and renders the self-test clip to that path. A failed
 * render has its error text wrapped in an OS-kind Error and passed to raise_video_failure.
 */
#include "python/silence.hpp"

#include "python/convert.hpp"
#include "python/packaged_ffmpeg.hpp"
#include "python/primitives.hpp"
#include "render/renderer_choice.hpp"
#include "video/silence.hpp"

namespace korvel::py_bind {

void bind_render_silence_to(py::module_& m) {
    m.def(
        "render_silence_to",
        [](py::handle path) {
            const std::string output = to_text(path, "path");
            const RendererChoice backend = unwrap(renderer_choice_from_environment());
            if (auto outcome = render_silence_to(output, renderer_factory(backend)); !outcome) {
                raise_video_failure(Error{ErrorKind::OS, outcome.error()});
            }
        },
        py::arg("path"),
        signature_doc("render_silence_to(path)",
                      "Writes one second of black 640x480 video at 30 fps to path: a self-test of the video path.")
            .c_str());
}

}  // namespace korvel::py_bind
