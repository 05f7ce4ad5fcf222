/*
 * Declares Text, Tex and Svg as constexpr shape declarations. Each declaration gives the class
 * name, its docstrings, its field check, and its fields in constructor-argument order, and each is
 * based on the layout base. The field templates are variable templates over the record type, so
 * one definition serves TextFields, TexFields and SvgFields. The list of origin words is written
 * once and joined into the field doc and into every constructor doc, so the help texts name the
 * same words.
 */
#pragma once
// Text, Tex and Svg declared once: their placement words are checked by the text fields'
// checks, which need the typesetting layer, so the declarations live beside those checks.
#include "python/objects.hpp"
#include "python/text_fields.hpp"
#include "shapes/declaration.hpp"
#include "shapes/primitive_declarations.hpp"

namespace korvel::py_bind {

namespace text_fields {

using namespace shapes;

// Spliced into kOriginDoc and into all three constructor docs; changing it here changes every one
// of them.
inline constexpr char kOriginWords[] =
    "\"center\" (or \"origin\"), \"top_left\", \"top_right\", \"bottom_left\" or \"bottom_right\"";
// joined concatenates at compile time; .data() supplies the resulting text where a C string is
// expected.
inline constexpr auto kOriginDoc = joined("Which point of the box lies at (cx, cy): ", kOriginWords, ".");

// The fields every text-like class shares, in argument order: anchor, size, colour, content.
template <class F>
constexpr auto cx = required("cx", &F::cx, "The x of the anchor point, in world units.").writable();
// Each template binds an argument name to the member pointer of whichever record F it is
// instantiated with.
template <class F>
constexpr auto cy = required("cy", &F::cy, "The y of the anchor point, in world units.").writable();
template <class F>
constexpr auto size = required("size", &F::size, "The height, in world units.").writable();
template <class F>
constexpr auto color = required("color", &F::color, "The fill colour.").writable();
template <class F>
constexpr auto content = required("content", &F::content, "The source text.").writable();
// Only Tex and Svg use align; Text declares no align field and so gets no align argument.
template <class F>
constexpr auto align = with_default("align", &F::align, "center",
                                    "Where the drawing sits on its anchor: \"left\", \"center\" or \"right\".")
                           .writable();
template <class F>
constexpr auto origin = with_default("origin", &F::origin, "center", kOriginDoc.data()).writable();

// There is no align or font_size line, because Text declares neither field.
inline constexpr auto kTextInitDoc = joined(
    "Text of height `size` anchored at (cx, cy) by its origin corner or centre.\n\n"
    "cx, cy: the anchor point, in world units.\n"
    "size: the line height, a finite value > 0 in world units.\n"
    "color: the fill Color.\n"
    "content: the text (UTF-8), drawn on one line.\n"
    "origin: the point of the text's box at (cx, cy): ",
    kOriginWords, " (default \"center\").");

inline constexpr auto kTexInitDoc = joined(
    "A formula (without surrounding $) of height size x font_size, typeset when it is added to a scene.\n\n"
    "cx, cy: the anchor point, in world units.\n"
    "size: the height, a finite value > 0 in world units.\n"
    "color: the fill Color.\n"
    "content: TeX math source, e.g. r\"\\frac{a}{b}\".\n"
    "align: \"left\", \"center\" or \"right\": where the formula sits on its anchor (default \"center\").\n"
    "font_size: a factor on size (default 1.0).\n"
    "allow_stub: draw a placeholder rectangle instead of failing when latex or dvisvgm is missing or fails "
    "(default False).\n"
    "origin: the point of the formula's box at (cx, cy): ",
    kOriginWords, " (default \"center\").");

inline constexpr auto kSvgInitDoc = joined(
    "SVG source text whose viewBox height maps to `size`, read when it is added to a scene.\n\n"
    "cx, cy: the anchor point, in world units.\n"
    "size: the height of the viewBox, a finite value > 0 in world units.\n"
    "color: the fill Color of every path.\n"
    "content: the SVG document text.\n"
    "align: \"left\", \"center\" or \"right\" (default \"center\").\n"
    "origin: the point of the drawing's box at (cx, cy): ",
    kOriginWords, " (default \"center\").");

}  // namespace text_fields

// The field order here is the constructor's positional order: cx, cy, size, color, content,
// origin.
inline constexpr auto kText = shapes::declare<TextFields>(
    "Text", "A line of plain text in DejaVu Sans.", text_fields::kTextInitDoc.data(), &check_text_fields,
    std::array<shapes::Member, 0>{}, text_fields::cx<TextFields>, text_fields::cy<TextFields>,
    text_fields::size<TextFields>, text_fields::color<TextFields>, text_fields::content<TextFields>,
    text_fields::origin<TextFields>)
        .based_on(shapes::kLayoutBase);

// Positional order is cx, cy, size, color, content, align, font_size, allow_stub, origin. The
// default of allow_stub is written as the number 0.0.
inline constexpr auto kTex = shapes::declare<TexFields>(
    "Tex", "A TeX math formula, typeset into filled outlines.", text_fields::kTexInitDoc.data(), &check_tex_fields,
    std::array<shapes::Member, 0>{}, text_fields::cx<TexFields>, text_fields::cy<TexFields>,
    text_fields::size<TexFields>, text_fields::color<TexFields>, text_fields::content<TexFields>,
    text_fields::align<TexFields>,
    shapes::with_default("font_size", &TexFields::font_size, 1.0, "A factor on size.").writable(),
    shapes::with_default("allow_stub", &TexFields::allow_stub, 0.0,
                         "Whether a placeholder rectangle stands in when the TeX tools are missing or fail.")
        .writable(),
    text_fields::origin<TexFields>)
        .based_on(shapes::kLayoutBase);

// Same as Tex, but without font_size or allow_stub, so origin is the seventh argument.
inline constexpr auto kSvg = shapes::declare<SvgFields>(
    "Svg", "An SVG drawing, read into filled outlines.", text_fields::kSvgInitDoc.data(), &check_svg_fields,
    std::array<shapes::Member, 0>{}, text_fields::cx<SvgFields>, text_fields::cy<SvgFields>,
    text_fields::size<SvgFields>, text_fields::color<SvgFields>, text_fields::content<SvgFields>,
    text_fields::align<SvgFields>, text_fields::origin<SvgFields>)
        .based_on(shapes::kLayoutBase);

}  // namespace korvel::py_bind
