/*
 * Turns each renderer error into its message: an internal text_of overload for each alternative
 * builds the text, and display_text picks the overload that matches the alternative held. The
 * fixed wording lives only here; only four kinds carry data, which goes into their messages.
 */
#include "render/render_error.hpp"


namespace korvel {
namespace {

using namespace render_error;

// Example: width 0 and height 600 give "invalid render dimensions 0x600; width and height must be
// > 0 ...".
std::string text_of(const InvalidDimensions& e) {
    return "invalid render dimensions " + std::to_string(e.width) + "x" + std::to_string(e.height) +
           "; width and height must be > 0 and fit the selected device limits";
}
std::string text_of(const AdapterUnavailable&) { return "no suitable GPU adapter is available through Vulkan"; }
std::string text_of(const DeviceCreationFailed& e) { return "failed to create the GPU device: " + e.cause; }
std::string text_of(const MapAsyncFailed& e) { return "failed to map the staging buffer for reading: " + e.cause; }
std::string text_of(const ReadbackChannelClosed&) {
    return "the staging buffer mapping callback was dropped before it signalled that the readback completed";
}
std::string text_of(const GpuOperationFailed& e) { return "GPU operation failed: " + e.cause; }
std::string text_of(const Interrupted&) { return "interrupted"; }

}  // namespace

// std::visit calls the text_of overload for whichever alternative is held, so each alternative
// added to RenderError needs a text_of here or this call does not compile.
std::string display_text(const RenderError& error) {
    return std::visit([](const auto& e) { return text_of(e); }, error);
}

}  // namespace korvel
