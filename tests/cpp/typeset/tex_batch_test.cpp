/*
 * Tests TexBatch, which takes prepared formulas through submit, returns a ticket for each, and
 * gives each outline back through finish(ticket), optionally with a callback that is asked whether
 * to stop waiting. BatchSandbox installs shell scripts named latex and dvisvgm in the sandbox's
 * bin directory. Its latex appends timestamped start and end lines to the log around a chosen
 * body, and its dvisvgm copies a fixture SVG. From that log the tests count runs per formula and
 * the most runs under way at once. They check that a repeated formula shares one run, that
 * concurrency stays within the constructor's limit, that failures surface in ticket order, and
 * that destroying the batch or an interrupt kills running tools but keeps cache entries already
 * written.
 */
#include "typeset/tex_batch.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "typeset/svg_outline.hpp"
#include "typeset/tex_cache.hpp"
#include "tex_test_support.hpp"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using namespace test;  // the stand-in tools and their sandbox


// Stand-in tools: latex logs "start <formula> <ns>" and "end <formula> <ns>" around `body`
// (which may fail for chosen formulas); dvisvgm writes the fixture SVG.
struct BatchSandbox : PipelineSandbox {
    // Fixture text that dvisvgm copies out and the cache entries must equal; expected() turns the
    // same text into an outline, so batch results can be compared with reading the SVG directly.
    std::string svg = test::fixture("dvisvgm_x.svg");

    explicit BatchSandbox(const std::string& body) {
        test::write_text(scratch.path() / "out.svg", svg);
        // Each log line is the word, the formula as the script sees it through kFormulaLine, and a
        // nanosecond clock reading from date +%s%N; runs_of and most_at_once parse exactly this
        // layout.
        const std::string stamp = std::string(test::kFormulaLine) + " $(date +%s%N)\" >> '" + log.string() + "'\n";
        // body runs between the start and end lines, so a body that exits with an error leaves no
        // end line and no formula.dvi.
        write_script(bin / "latex", "echo \"start " + stamp + body + "\necho \"end " + stamp + "touch formula.dvi\n");
        write_script(bin / "dvisvgm", "cp '" + (scratch.path() / "out.svg").string() + "' formula.svg\n");
    }

    // prepare_tex must yield a PendingTex here; otherwise the expectation fails and std::get
    // throws bad_variant_access.
    std::size_t submit(TexBatch& batch, const std::string& formula, float cx = 0.0f) const {
        auto prepared = prepare_tex(formula, kWhite, kStrict, cx, 0, 1);
        EXPECT_TRUE(std::holds_alternative<PendingTex>(prepared)) << formula;
        return batch.submit(std::get<PendingTex>(std::move(prepared)));
    }

    // Same fixture at the same horizontal position with font size 1, centered, rendered by outcome
    // so it compares as a string.
    std::string expected(float cx = 0.0f) const {
        return outcome(svg_outline(svg, kWhite, {cx, 0, 1, 1, Anchor::Center, Align::Center}));
    }

    // The most latex runs that were under way at one moment.
    std::size_t most_at_once() const {
        std::istringstream lines(test::read_text(log));
        std::vector<std::pair<long long, int>> events;  // time, +1 for a start, -1 for an end
        std::string word, formula;
        long long nanos;
        while (lines >> word >> formula >> nanos) events.emplace_back(nanos, word == "start" ? 1 : -1);
        std::ranges::sort(events);  // an end before a start at the same nanosecond
        int now = 0, most = 0;
        // The running sum of +1 and -1 is the number of runs under way after each event; starts at
        // t1 and t2 followed by ends at t3 and t4 give 1, 2, 1, 0, so most is 2.
        for (const auto& [time, change] : events) most = std::max(most, now += change);
        return static_cast<std::size_t>(most);
    }

    // Counts start lines naming the formula between dollars and a trailing space; stepping at past
    // each hit finds every occurrence.
    std::size_t runs_of(const std::string& formula) const {
        const std::string log_text = test::read_text(log);
        std::size_t count = 0;
        for (std::size_t at = 0; (at = log_text.find("start $" + formula + "$ ", at)) != std::string::npos; ++at) ++count;
        return count;
    }
};

// The batch must give what svg_outline gives at each ticket's own position, while the repeated "a"
// costs one latex run and one cache file, and no temporary directory remains.
TEST(TexBatch, OutlinesAndCacheEntriesAreThoseOfOneAtATime) {
    BatchSandbox box("sleep 0.1");
    // At most two runs at once.
    TexBatch batch(2);
    // "a" twice, in two places: one run, one cache write, each ticket placed as its own.
    const std::size_t a = box.submit(batch, "a", 0.0f);
    const std::size_t b = box.submit(batch, "b", 0.5f);
    const std::size_t a_again = box.submit(batch, "a", -0.5f);
    EXPECT_EQ(outcome(batch.finish(a)), box.expected(0.0f));
    EXPECT_EQ(outcome(batch.finish(b)), box.expected(0.5f));
    EXPECT_EQ(outcome(batch.finish(a_again)), box.expected(-0.5f));
    EXPECT_EQ(box.runs_of("a"), 1u);
    EXPECT_EQ(box.runs_of("b"), 1u);
    EXPECT_EQ(test::read_text(*cache_path("a")), box.svg);
    EXPECT_EQ(test::read_text(*cache_path("b")), box.svg);
    // Two entries, not three: the second "a" shares the first one's key.
    EXPECT_EQ(entries_in(box.cache), 2u);
    EXPECT_EQ(entries_in(box.temp), 0u);
}

// Six 0.3 s runs must never exceed the limit; requiring at least min(limit, 2) to overlap shows
// that the limit-3 batch really runs in parallel, without depending on exact scheduling.
TEST(TexBatch, RunsOverlapUpToTheLimit) {
    for (const unsigned parallel : {1u, 3u}) {
        BatchSandbox box("sleep 0.3");
        TexBatch batch(parallel);
        std::vector<std::size_t> tickets;
        for (int i = 0; i < 6; ++i) tickets.push_back(box.submit(batch, "f" + std::to_string(i)));
        for (const std::size_t ticket : tickets) EXPECT_EQ(outcome(batch.finish(ticket)), box.expected());
        EXPECT_LE(box.most_at_once(), parallel);
        EXPECT_GE(box.most_at_once(), std::min(parallel, 2u));
        EXPECT_EQ(entries_in(box.cache), 6u);
    }
}

// With three slots, formula 3 sleeps and then fails while formula 5 fails at once; finishing
// tickets 1, 2 and 3 in order must still report formula 3's error.
TEST(TexBatch, FailuresAreReportedInTheOrderHandedOver) {
    // The third formula fails late, the fifth at once.
    BatchSandbox box("case " + std::string(test::kFormulaLine) +
                     " in\n'$f3$') sleep 0.5; echo third >&2; exit 1;;\n'$f5$') echo fifth >&2; exit 1;;\nesac");
    {
        TexBatch batch(3);
        std::vector<std::size_t> tickets;
        for (int i = 1; i <= 6; ++i) tickets.push_back(box.submit(batch, "f" + std::to_string(i)));
        EXPECT_TRUE(batch.finish(tickets[0]));
        EXPECT_TRUE(batch.finish(tickets[1]));
        // The failing script's stderr text follows "latex failed: " in the error.
        EXPECT_EQ(outcome(batch.finish(tickets[2])), "error: latex failed: third");
    }
    // Only the formulas finished before the failure were stored.
    EXPECT_TRUE(fs::exists(*cache_path("f1")));
    EXPECT_TRUE(fs::exists(*cache_path("f2")));
    // Two entries means f4 and f6, whose scripts succeed, were not stored either once the batch
    // was dropped with their tickets unfinished.
    EXPECT_EQ(entries_in(box.cache), 2u);
    EXPECT_EQ(entries_in(box.temp), 0u);
    // No tool process may outlive the batch.
    EXPECT_TRUE(test::no_children_left());
}

// latex touches started, sleeps 2 s, then touches finished; dropping the batch after a run has
// begun must kill it, so finished never appears and nothing is cached or left in temp.
TEST(TexBatch, DroppingTheBatchStopsItsRuns) {
    PipelineSandbox box;
    const fs::path started = box.scratch.path() / "started";
    const fs::path finished = box.scratch.path() / "finished";
    write_script(box.bin / "latex", "touch '" + started.string() + "'\nsleep 2\ntouch '" + finished.string() + "'\n");
    write_script(box.bin / "dvisvgm", "exit 0");
    {
        TexBatch batch(2);
        for (const char* formula : {"x", "y", "z"}) {
            batch.submit(std::get<PendingTex>(prepare_tex(formula, kWhite, kStrict, 0, 0, 1)));
        }
        // Polls every 10 ms, for up to 10 s, until the first latex run has begun.
        for (int tries = 0; tries < 1000 && !fs::exists(started); ++tries) ::usleep(10'000);
        ASSERT_TRUE(fs::exists(started));
    }
    EXPECT_FALSE(fs::exists(finished));
    EXPECT_TRUE(test::no_children_left());
    EXPECT_EQ(entries_in(box.temp), 0u);
    EXPECT_EQ(entries_in(box.cache), 0u);
}

TEST(TexBatch, AnInterruptStopsTheWaitKillsTheRunsAndKeepsWhatSucceeded) {
    // "slow" takes a minute; the others finish at once.
    BatchSandbox box("case " + std::string(test::kFormulaLine) + " in\n'$slow$') sleep 60;;\nesac");
    // The slow run sleeps 60 s, so finishing the whole scenario within 5 s shows that it was
    // killed rather than waited for.
    const auto started = std::chrono::steady_clock::now();
    {
        TexBatch batch(2);
        const std::size_t first = box.submit(batch, "first");
        const std::size_t slow = box.submit(batch, "slow");
        const std::size_t later = box.submit(batch, "later");
        EXPECT_EQ(outcome(batch.finish(first)), box.expected());
        // "later" runs beside "slow"; let its latex end and its dvisvgm copy the SVG.
        for (int tries = 0; tries < 500 && test::read_text(box.log).find("end $later$") == std::string::npos; ++tries) {
            ::usleep(10'000);
        }
        ::usleep(300'000);
        // finish asks the callback repeatedly while waiting; it answers yes on the third call, and
        // finish must then return "interrupted" after exactly three questions.
        int asked = 0;
        const auto stop_on_third_question = [&] { return ++asked == 3; };
        EXPECT_EQ(outcome(batch.finish(slow, stop_on_third_question)), "error: interrupted");
        EXPECT_EQ(asked, 3);
        // Once interrupted, the batch reports later as interrupted too, although its SVG had
        // already reached the cache.
        EXPECT_EQ(outcome(batch.finish(later)), "error: interrupted");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(test::no_children_left());
    EXPECT_EQ(entries_in(box.temp), 0u);
    // The formulas typeset before the interrupt stay cached, the killed one is not.
    EXPECT_TRUE(fs::exists(*cache_path("first")));
    EXPECT_TRUE(fs::exists(*cache_path("later")));
    EXPECT_FALSE(fs::exists(*cache_path("slow")));
}

}  // namespace
}  // namespace korvel
