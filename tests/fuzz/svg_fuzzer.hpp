#pragma once
// A random and mutational fuzzer for the SVG outline reader, header-only so that both the
// long sanitizer runs (svg_fuzz_main.cpp) and a short smoke run in the unit tests use it.
//
// Inputs come from three sources: mutations of corpus entries (seeded with real dvisvgm output),
// splices of two entries, and freshly generated SVG documents. Every input goes through the
// tokenizer, the attribute search, the path-data interpreter and the whole reader, and the results
// are checked for the reader's invariants. An input whose outcome has not been seen before joins
// the corpus, a cheap stand-in for coverage feedback.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "typeset/path_data.hpp"
#include "typeset/svg_attributes.hpp"
#include "typeset/svg_outline.hpp"
#include "typeset/svg_tokens.hpp"

namespace korvel::fuzz {

inline constexpr std::size_t kMaxInputSize = 1 << 16;
inline constexpr std::size_t kMaxCorpusSize = 4096;

// Runs one input through every entry point; returns a description of the first broken
// invariant, or an empty string. `outcome` receives a short signature of what happened.
inline std::string check_input(std::string_view input, std::string& outcome) {
    outcome.clear();
    const auto tokens = tokenize_svg(input);
    outcome += tokens ? "t" : "T";
    if (!tokens && tokens.error().rfind("invalid number '", 0) != 0) return "tokenizer message: " + tokens.error();

    for (std::string_view name : {"d", "viewBox", "width"}) outcome += find_attribute(input, name) ? "a" : "A";

    const auto path = parse_path_data(input);
    outcome += path ? "p" + std::to_string(std::bit_width(path->size())) : "P:" + path.error().substr(0, path.error().find('\''));
    if (path && path->size() > input.size()) return "more path commands than input bytes";

    const SvgPlacement placements[] = {
        {0.0f, 0.0f, 1.0f, 1.0f, Anchor::Center, Align::Center},
        {-3.0f, 2.0f, 0.25f, 4.0f, Anchor::BottomRight, Align::Left},
    };
    for (const SvgPlacement& placement : placements) {
        const auto outline = svg_outline(input, Color{}, placement);
        if (outline) {
            if (outline->commands.empty()) return "an outline without commands";
            if (outline->commands.size() > input.size()) return "more outline commands than input bytes";
            for (const PathCommand& c : outline->commands) {
                if (c.tag > 4) return "unknown command tag";
            }
            unsigned tags_seen = 0;
            for (const PathCommand& c : outline->commands) tags_seen |= 1u << c.tag;
            outcome += " ok" + std::to_string(std::bit_width(outline->commands.size())) + "/" + std::to_string(tags_seen);
        } else {
            const TexError& e = outline.error();
            if (e.kind != TexError::Kind::SvgParse && e.kind != TexError::Kind::InvalidOption) return "unexpected error kind";
            if (e.kind == TexError::Kind::InvalidOption) return "valid placement rejected: " + display_text(e);
            outcome += " E:" + e.detail.substr(0, e.detail.find('\''));  // without the quoted token
        }
    }
    return {};
}

class SvgFuzzer {
public:
    SvgFuzzer(std::uint64_t seed, std::vector<std::string> seeds) : rng_(seed), corpus_(std::move(seeds)) {
        if (corpus_.empty()) corpus_.push_back("<svg viewBox='0 0 1 1'><path d='M0 0L1 1z'/></svg>");
    }

    // The next input to try.
    std::string next() {
        switch (pick(10)) {
            case 0: return generate_document();
            case 1: return splice(corpus_[pick(corpus_.size())], corpus_[pick(corpus_.size())]);
            default: {
                std::string input = corpus_[pick(corpus_.size())];
                const std::size_t rounds = 1 + pick(8);
                for (std::size_t i = 0; i < rounds; ++i) mutate(input);
                return input;
            }
        }
    }

    // Keeps inputs with an outcome not seen before.
    void learn(const std::string& input, const std::string& outcome) {
        if (!seen_.insert(outcome).second) return;
        if (corpus_.size() < kMaxCorpusSize) {
            corpus_.push_back(input);
        } else {
            corpus_[pick(corpus_.size())] = input;
        }
    }

    std::size_t corpus_size() const { return corpus_.size(); }
    std::size_t distinct_outcomes() const { return seen_.size(); }

private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    std::string_view token() {
        static constexpr std::string_view kTokens[] = {
            "<path", "<rect", "<circle", " d='", " d=\"", "'", "\"", ">", "/>", " id='", " viewBox='", "viewBox=",
            " x='", " y='", " width='", " height='", " cx='", " cy='", " r='", "stroke-width='", "M", "m", "L", "l",
            "H", "h", "V", "v", "C", "c", "S", "s", "Q", "q", "T", "t", "Z", "z", "A", " ", ",", "-", "+", ".", "e",
            "E", "e-", "1e39", "1e-50", "-0", "0.5.5", "%", "px", "1", "0", "3.4028235e38", "\t", "\n", "<!--", "-->",
            "<defs>", "\xC3\xA9", "\xFF", "\xE2\x80\x83",
        };
        return kTokens[pick(std::size(kTokens))];
    }

    std::string number() {
        switch (pick(6)) {
            case 0: return std::to_string(pick(100));
            case 1: return "-" + std::to_string(pick(1000)) + "." + std::to_string(pick(1000));
            case 2: return "." + std::to_string(pick(100));
            case 3: return std::to_string(pick(10)) + "e" + (pick(2) ? "-" : "") + std::to_string(pick(60));
            case 4: return std::string(token());
            default: return std::to_string(pick(20)) + "." + std::to_string(pick(100000));
        }
    }

    std::string generate_path_data() {
        static constexpr std::string_view kLetters = "MmLlHhVvCcSsQqTtZzA";
        std::string d;
        const std::size_t commands = pick(12);
        for (std::size_t i = 0; i < commands; ++i) {
            d += kLetters[pick(kLetters.size())];
            const std::size_t numbers = pick(9);
            for (std::size_t k = 0; k < numbers; ++k) d += (pick(3) ? " " : ",") + number();
        }
        return d;
    }

    std::string generate_document() {
        std::string doc = "<svg viewBox='";
        const std::size_t view_numbers = pick(3) ? 4 : pick(7);
        for (std::size_t i = 0; i < view_numbers; ++i) doc += number() + " ";
        doc += "'>";
        const std::size_t elements = pick(6);
        for (std::size_t i = 0; i < elements; ++i) {
            switch (pick(3)) {
                case 0: doc += "<path id='g" + std::to_string(i) + "' d='" + generate_path_data() + "'/>"; break;
                case 1:
                    doc += "<rect rx='" + number() + "' x='" + number() + "' y='" + number() + "' width='" + number() +
                           "' height='" + number() + "'/>";
                    break;
                default: doc += "<circle cx='" + number() + "' cy='" + number() + "' r='" + number() + "'/>"; break;
            }
        }
        return doc + "</svg>";
    }

    std::string splice(const std::string& a, const std::string& b) {
        std::string out = a.substr(0, pick(a.size() + 1)) + b.substr(pick(b.size() + 1));
        if (out.size() > kMaxInputSize) out.resize(kMaxInputSize);
        return out;
    }

    void mutate(std::string& s) {
        const std::size_t at = pick(s.size() + 1);
        switch (pick(8)) {
            case 0:  // flip a byte
                if (!s.empty()) s[pick(s.size())] = static_cast<char>(pick(256));
                break;
            case 1:  // insert a random byte
                s.insert(s.begin() + at, static_cast<char>(pick(256)));
                break;
            case 2:  // erase a range
                s.erase(at, pick(32));
                break;
            case 3:  // repeat a range many times, to probe for super-linear behaviour
                if (!s.empty() && s.size() < kMaxInputSize / 2) {
                    const std::size_t from = pick(s.size());
                    const std::string piece = s.substr(from, 1 + pick(16));
                    std::string repeated;
                    for (std::size_t n = 1 + pick(200); n > 0 && repeated.size() < kMaxInputSize / 4; --n) repeated += piece;
                    s.insert(at, repeated);
                }
                break;
            case 4:  // truncate
                s.resize(at);
                break;
            case 5:  // replace a digit by another number
                for (std::size_t i = at; i < s.size(); ++i) {
                    if (s[i] >= '0' && s[i] <= '9') {
                        s.replace(i, 1, number());
                        break;
                    }
                }
                break;
            default:  // insert a token of the format
                s.insert(at, token());
                break;
        }
        if (s.size() > kMaxInputSize) s.resize(kMaxInputSize);
    }

    std::mt19937_64 rng_;
    std::vector<std::string> corpus_;
    std::set<std::string> seen_;
};

}  // namespace korvel::fuzz
