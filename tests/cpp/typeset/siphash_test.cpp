#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "typeset/siphash.hpp"
#include "typeset/tex_cache.hpp"

namespace korvel {
namespace {

// Expected values come from an independent implementation: CPython 3.11 hashes bytes with
// SipHash-1-3, and with PYTHONHASHSEED=0 its key is all zeros, so
//   PYTHONHASHSEED=0 python3 -c "print(hex(hash(b) & (2**64 - 1)))"
// gives SipHash-1-3(0, 0, b). Message n is the bytes 0, 1, ..., n - 1 (mod 256); the lengths
// cover every tail size and several whole blocks.
std::string counting_bytes(std::size_t n) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(i % 256);
    return bytes;
}

TEST(SipHash13, MatchesAnIndependentImplementation) {
    const struct {
        std::size_t length;
        std::uint64_t expected;
    } cases[] = {
        {1, 0x68a914128e01e473ULL},   {2, 0x010bac45c41e3669ULL},   {3, 0x4d4c9a4a8ef6e0adULL},
        {7, 0x2f098ab0c751325aULL},   {8, 0xead411e67ebe2eeaULL},   {9, 0x75927f9d95124362ULL},
        {15, 0xf30eb725bb91c9eaULL},  {16, 0x8972188433a5c5b7ULL},  {17, 0x4883c49a2c009c1dULL},
        {63, 0x385d3e39e5f37359ULL},  {64, 0x75e05fd5bbc870c6ULL},  {255, 0x5dc1f93ea135eb43ULL},
        {256, 0x31ae646afba70308ULL}, {300, 0x4a3ee92cf03a1ab4ULL},
    };
    for (const auto& c : cases) EXPECT_EQ(siphash13(0, 0, counting_bytes(c.length)), c.expected) << c.length;
}

TEST(SipHash13, CacheKeyFramesTheFormula) {
    // Same source: the hash of the generation text, 0xFF, the formula's UTF-8 bytes and 0xFF.
    EXPECT_EQ(tex_cache_key("x"), 0x93445b1bac23d7b7ULL);
    EXPECT_EQ(tex_cache_key(" x"), 0x93c307da938192d6ULL);
    EXPECT_EQ(tex_cache_key("\\frac{1}{2}"), 0x02ea1d617ed01c9eULL);
    EXPECT_EQ(tex_cache_key("\xC3\xA9"), 0x00aebed6411a5a0bULL);
}

}  // namespace
}  // namespace korvel
