// Long fuzzing runs of the SVG outline reader, meant to be built with AddressSanitizer and
// UndefinedBehaviorSanitizer (see run_svg_fuzz.sh).
//
//   svg_fuzz [--iterations N] [--seed S] [corpus files or directories...]
//
// Prints a summary: inputs tried, time, outcomes, the slowest input relative to its size; on a
// broken invariant or a sanitizer report, the input is written to svg-fuzz-failure.bin.
#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "svg_fuzzer.hpp"

namespace {

// This is global so the sanitizer death callback, which takes no arguments, can reach the input
// being checked.
std::string current_input;

// This is called both on a broken invariant and from the sanitizer's death callback. Each call
// overwrites the same file in the working directory.
void save_current_input() {
    std::ofstream("svg-fuzz-failure.bin", std::ios::binary) << current_input;
    std::fprintf(stderr, "input written to svg-fuzz-failure.bin (%zu bytes)\n", current_input.size());
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A directory is read one level deep and only its regular files are taken; any other path is read
// as a file.
std::vector<std::string> load_seeds(const std::vector<std::string>& paths) {
    std::vector<std::string> seeds;
    for (const std::string& path : paths) {
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file()) seeds.push_back(read_file(entry.path()));
            }
        } else {
            seeds.push_back(read_file(path));
        }
    }
    return seeds;
}

// Times hand-made worst cases for a text-search reader at two sizes 16x apart; a linear reader
// keeps the time per byte about the same.
void report_scaling() {
    // Each input is head, then unit repeated until the size reaches the target, then tail, so the
    // repeated unit makes up almost all of it.
    const struct {
        const char* name;
        std::string head, unit, tail;
    } patterns[] = {
        {"openings without '>'", "<svg viewBox='0 0 1 1'>", "<path", ""},
        {"one tag, many names", "<svg viewBox='0 0 1 1'><path", " d=d=", "'>"},
        {"name prefixes", "<svg viewBox='0 0 1 1'><path ", "dd", " d='M0 0'>"},
        {"unclosed value", "<svg viewBox='0 0 1 1'><path d='", "M0 0 ", ""},
        {"long number", "<svg viewBox='0 0 1 1'><path d='M0 0 L1 ", "0", "'>"},
        {"long bad token", "<svg viewBox='0 0 1 1'><path d='M0 0 L1 1", "e", "'>"},
        {"many circles", "<svg viewBox='0 0 1 1'>", "<circle r='1'/>", ""},
        {"viewBox names", "", "viewBox", "viewBox='0 0 1 1'><path d='M0 0'>"},
    };
    std::string outcome;
    for (const auto& p : patterns) {
        double ns_per_byte[2];
        for (int i = 0; i < 2; ++i) {
            // The two sizes are 64 KiB and 1 MiB, 16 times apart.
            const std::size_t target = i == 0 ? (1u << 16) : (1u << 20);
            std::string input = p.head;
            while (input.size() < target) input += p.unit;
            input += p.tail;
            const auto before = std::chrono::steady_clock::now();
            // The outcome and any failure are ignored here; only the time counts.
            korvel::fuzz::check_input(input, outcome);
            const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - before).count();
            ns_per_byte[i] = ns / input.size();
        }
        // A linear reader prints about the same ns/byte in both columns, while a quadratic one
        // prints about 16 times more at 1 MiB.
        std::printf("scaling %-22s %6.1f ns/byte at 64 KiB, %6.1f ns/byte at 1 MiB\n", p.name, ns_per_byte[0],
                    ns_per_byte[1]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long iterations = 1'000'000;
    unsigned long long seed = 1;
    std::vector<std::string> seed_paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag with no value after it is taken as a path. strtoull yields 0 for text that is not
        // a number, so a bad count runs no iterations.
        if (arg == "--iterations" && i + 1 < argc) {
            iterations = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            seed_paths.push_back(arg);
        }
    }
    // The callback is registered before any input is checked, so a sanitizer report at any point
    // saves the input that caused it.
    __sanitizer_set_death_callback(save_current_input);

    korvel::fuzz::SvgFuzzer fuzzer(seed, load_seeds(seed_paths));
    std::string outcome;
    unsigned long long total_bytes = 0;
    double worst_ns_per_byte = 0;
    std::string slowest_input;
    const auto start = std::chrono::steady_clock::now();
    for (unsigned long long n = 0; n < iterations; ++n) {
        // current_input is set before the check, so the death callback saves the input that was
        // running.
        current_input = fuzzer.next();
        total_bytes += current_input.size();
        const auto before = std::chrono::steady_clock::now();
        const std::string failure = korvel::fuzz::check_input(current_input, outcome);
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - before).count();
        // check_input returns non-empty text when an invariant breaks. The run stops at the first
        // one with exit code 1, after saving the input.
        if (!failure.empty()) {
            std::fprintf(stderr, "invariant broken after %llu inputs: %s\n", n, failure.c_str());
            save_current_input();
            return 1;
        }
        // Small inputs are dominated by fixed costs; judge speed on inputs of some size.
        if (current_input.size() >= 4096 && ns / current_input.size() > worst_ns_per_byte) {
            worst_ns_per_byte = ns / current_input.size();
            slowest_input = current_input;
        }
        // Learning comes after timing, so its cost does not count toward the input's time.
        fuzzer.learn(current_input, outcome);
        // Progress is printed every 500,000 inputs. stdout is flushed so the line appears promptly
        // even when output is redirected.
        if ((n + 1) % 500'000 == 0) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("%llu inputs, %.0f s, %zu outcomes, corpus %zu\n", n + 1, seconds, fuzzer.distinct_outcomes(),
                        fuzzer.corpus_size());
            std::fflush(stdout);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("done: %llu inputs (%.1f MB) in %.1f s, %zu distinct outcomes, corpus %zu, no findings\n", iterations,
                total_bytes / 1e6, seconds, fuzzer.distinct_outcomes(), fuzzer.corpus_size());
    // A slow first timing may be the machine's doing; the best of three repeats is the input's own.
    double repeat_ns = 1e300;
    // If no input reached 4096 bytes, slowest_input is empty and the repeats time an empty input;
    // the max with 1 below avoids dividing by zero.
    for (int i = 0; i < 3; ++i) {
        const auto before = std::chrono::steady_clock::now();
        korvel::fuzz::check_input(slowest_input, outcome);
        repeat_ns = std::min(repeat_ns, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - before).count());
    }
    std::printf("slowest input of >= 4 KiB: %.1f ns per byte (%zu bytes); best of 3 repeats: %.1f ns per byte\n",
                worst_ns_per_byte, slowest_input.size(), repeat_ns / std::max<std::size_t>(slowest_input.size(), 1));
    // The scaling report runs after the fuzz loop and does not change the exit code.
    report_scaling();
    return 0;
}
