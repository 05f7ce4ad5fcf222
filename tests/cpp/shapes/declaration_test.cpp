// The declarations against the stub: every declared class's entry in korvel.pyi is the one
// its declaration gives. After changing a declaration, rewrite the entries with
//   KORVEL_WRITE_STUB=1 build/cpp/tests/cpp/korvel_shapes_tests --gtest_filter='Stub.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "shapes/arcs.hpp"
#include "shapes/axes_frame.hpp"
#include "shapes/chart_bar.hpp"
#include "shapes/chart_line.hpp"
#include "shapes/chart_slider.hpp"
#include "shapes/connectors.hpp"
#include "os/files.hpp"
#include "shapes/declaration.hpp"
#include "shapes/grid_cells.hpp"
#include "shapes/grid_number_line.hpp"
#include "shapes/grid_planes.hpp"
#include "shapes/grid_plot.hpp"
#include "shapes/grid_view.hpp"
#include "shapes/marks.hpp"
#include "shapes/number_pieces.hpp"
#include "shapes/primitive_declarations.hpp"
#include "stub_blocks.hpp"

namespace korvel::shapes {
namespace {

// The stub path is joined at compile time from the test data directory macro.
const std::string kStubPath = KORVEL_TEST_DATA_DIR "/../../../src/python/korvel.pyi";

// Only the declarations listed here are compared with the stub; any other class in korvel.pyi is
// left unchecked.
std::vector<StubBlock> declared_blocks() {
    return stub_blocks(kCircle, kRectangle, kLine, kPolygon, kDot, kMandelbrot, kJulia, kThreeDCamera, kSphereSurface, kTorusSurface, kBarChart, kLineChart, kStateSlider, kAxes, kParametricFunction, kGrid, kCoordinateScene, kNumberPlane, kComplexPlane, kPolarPlane, kNumberLine, kDecimalNumber, kInteger, kFraction, kMatrix, kArrow, kDoubleArrow, kBrace, kBraceLabel, kCurvedLine, kCurvedArrow, kCurvedDoubleArrow, kArc, kSector, kAnnulus, kEllipse, kRegularPolygon, kStar, kUnderline, kSurroundingRectangle, kBackgroundRectangle, kCheckmark, kCross, kRightAngle,
                       kAngleMarker, kFlash, kTickMarks);
}

// Where the entry of class `name` sits in the stub: from its "class" line to the first blank
// line that is not inside it (a blank line followed by an unindented one); npos when the stub
// has no such class.
std::pair<std::size_t, std::size_t> block_span(const std::string& stub, const std::string& name) {
    // Every match of "class " + name is tried, and ++at moves past a match that was rejected.
    for (std::size_t at = 0; (at = stub.find("class " + name, at)) != std::string::npos; ++at) {
        // 6 is the length of "class ". Requiring ':' or '(' right after the name rejects longer
        // names, such as BraceLabel when looking for Brace. The line-start test rejects indented
        // mentions.
        const char next = stub[at + 6 + name.size()];
        if ((at == 0 || stub[at - 1] == '\n') && (next == ':' || next == '(')) {
            std::size_t end = at;
            while ((end = stub.find("\n\n", end)) != std::string::npos && stub[end + 2] == ' ') ++end;
            return {at, end == std::string::npos ? stub.size() : end + 1};
        }
    }
    return {std::string::npos, 0};
}

TEST(Stub, DeclaredClassesMatchTheirDeclarations) {
    // An unreadable stub reads as empty and stops the test.
    std::string stub = read_file(kStubPath).value_or("");
    ASSERT_FALSE(stub.empty()) << kStubPath;
    // Setting KORVEL_WRITE_STUB turns the comparison into a rewrite of each block.
    const bool write = std::getenv("KORVEL_WRITE_STUB") != nullptr;
    for (const StubBlock& block : declared_blocks()) {
        // Spans are searched again on each pass, so a rewrite that changes an earlier block's
        // length does not misplace later ones.
        const auto [begin, end] = block_span(stub, block.name);
        ASSERT_NE(begin, std::string::npos) << "korvel.pyi has no class " << block.name;
        if (write) {
            stub.replace(begin, end - begin, block.text);
        } else {
            EXPECT_EQ(stub.substr(begin, end - begin), block.text)
                << "korvel.pyi is stale for " << block.name << ": rewrite it (see the head of this file)";
        }
    }
    // The stub is written once, after all blocks. Binary mode passes the line endings through
    // unchanged.
    if (write) std::ofstream(kStubPath, std::ios::binary) << stub;
}

// The help is the constructor doc followed by one line per argument. Circle's help is its doc
// alone.
TEST(Declaration, ConstructorHelpListsEveryArgumentUnlessItsDocDoes) {
    // Underline's buff has no attribute: the constructor's help is the only place it is explained.
    EXPECT_EQ(init_help(kUnderline),
              std::string(kUnderline.init_doc) +
                  "\n\ntarget: The object underlined: anything with a measurable box."
                  "\nbuff: Gap between the target's box and the line (scene units)."
                  "\ncolor: Line colour (white when None)."
                  "\nthickness: Line width (scene units)."
                  "\nstretch_factor: Line length over the target's width.");
    EXPECT_EQ(init_help(kCircle), kCircle.init_doc);
}

TEST(Declaration, DefaultTextReadsLikePythonRepr) {
    struct Case {
        Default fallback;
        bool integral, boolean;
        const char* text;
    };
    // Floats read like Python's repr: the shortest form, ".0" on whole values, exponents such as
    // 1e-05 and 1e+16, and "inf". Integral values print plainly and a boolean 1 prints as True.
    // Text is in single quotes, None prints as None, and an elided default prints as "...".
    const Case cases[] = {
        {{DefaultKind::Value, 0.0}, false, false, "0.0"},
        {{DefaultKind::Value, 0.025}, false, false, "0.025"},
        {{DefaultKind::Value, 1.1}, false, false, "1.1"},
        {{DefaultKind::Value, -2.0}, false, false, "-2.0"},
        {{DefaultKind::Value, 1e-05}, false, false, "1e-05"},
        {{DefaultKind::Value, 1e16}, false, false, "1e+16"},
        {{DefaultKind::Value, std::numeric_limits<double>::infinity()}, false, false, "inf"},
        {{DefaultKind::Value, 32}, true, false, "32"},
        {{DefaultKind::Value, 1}, true, true, "True"},
        {{DefaultKind::Value, 0.0, "center"}, false, false, "'center'"},
        {{DefaultKind::None}, false, false, "None"},
        {{DefaultKind::Elided, 6.2831855f}, false, false, "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(default_text(c.fallback, c.integral, c.boolean), c.text) << c.text;
}

TEST(Declaration, ParamsTakeTheDeclaredDefaultsOfOmittedArguments) {
    // Omitted trailing arguments take the declared defaults, here 32 segments, no label and a
    // label offset of 0.06.
    const AngleMarkerParams marker = make_params(kAngleMarker, 1, 2, 0.3f, 0, 1);
    EXPECT_EQ(marker.cx, 1.0f);
    EXPECT_EQ(marker.radius, 0.3f);
    EXPECT_EQ(marker.color, kAngleMarkerColor);  // None means the marker colour
    EXPECT_EQ(marker.label_color, marker.color);  // None means the arc's colour
    EXPECT_EQ(marker.segments, 32u);
    EXPECT_FALSE(marker.label.has_value());
    EXPECT_EQ(marker.label_offset, 0.06f);
    // Thickness 0.015 and origin "center" come from the RightAngle defaults.
    const MarkParams right_angle = make_params(kRightAngle, 0, 0, 1, kRed);
    EXPECT_EQ(right_angle.thickness, 0.015f);
    EXPECT_EQ(right_angle.origin, "center");
    EXPECT_EQ(make_params(kRightAngle, 0, 0, 1, kRed, 0.5f).thickness, 0.5f);  // given, not defaulted
    EXPECT_EQ(make_params(kTickMarks, 0, 0, 1, 0, 2).color, kWhite);
    const BackgroundRectangleParams background = make_params(kBackgroundRectangle);
    EXPECT_FALSE(background.color.has_value());
    EXPECT_EQ(background.fill_opacity, 0.75f);
    // The elided default still has a value, kTwoPi, even though the stub shows only "...".
    EXPECT_EQ(make_params(kAnnulus, 0, 0, 1, 0.5f, kRed).end_angle, kTwoPi);  // shown as "..."
    EXPECT_EQ(make_params(kThreeDCamera), Camera{});  // the engine's default camera
}

}  // namespace
}  // namespace korvel::shapes
