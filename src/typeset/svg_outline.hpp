#pragma once
// The SVG outline reader: SVG text into a filled outline placed in world coordinates.
#include <string_view>

#include "engine/color.hpp"
#include "engine/shape_record.hpp"
#include "typeset/placement.hpp"
#include "typeset/tex_error.hpp"

namespace korvel {

// Reads the root viewBox and every <path d>, <rect> and <circle> (paths first, then rectangles,
// then circles, each in document order) and maps them so that the viewBox height becomes
// size x font_size and the anchor point follows the placement. Errors are InvalidOption and
// SvgParse; no partial outline is returned.
TexResult<prim::Outline> svg_outline(std::string_view content, const Color& color, const SvgPlacement& placement);

// "font_size must be > 0 (got 0)" style checks shared with the TeX pipeline.
TexResult<void> check_typeset_option(float value, std::string_view name);

}  // namespace korvel
