// A short run of the SVG reader's fuzzer; the long sanitizer runs use tests/fuzz/run_svg_fuzz.sh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../fuzz/svg_fuzzer.hpp"
#include "typeset_test_support.hpp"

namespace korvel {
namespace {

TEST(SvgFuzzSmoke, MutatedDvisvgmOutputKeepsTheReaderInvariants) {
    std::vector<std::string> seeds;
    for (const char* name : {"dvisvgm_x.svg", "dvisvgm_integral.svg", "dvisvgm_sqrt_sum.svg"}) {
        seeds.push_back(test::fixture(name));
    }
    fuzz::SvgFuzzer fuzzer(7, seeds);
    std::string outcome;
    for (int n = 0; n < 10000; ++n) {
        const std::string input = fuzzer.next();
        const std::string failure = fuzz::check_input(input, outcome);
        ASSERT_EQ(failure, "") << "input #" << n << ": " << input;
        fuzzer.learn(input, outcome);
    }
    // The run reached more than a handful of different outcomes, so it was not stuck on one path.
    EXPECT_GT(fuzzer.distinct_outcomes(), 20u);
}

}  // namespace
}  // namespace korvel
