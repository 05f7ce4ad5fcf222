/*
 * Computes SipHash-1-3 over a byte string with a key given as two 64-bit words. The input is cut
 * into little-endian 64-bit blocks, and each block is mixed into the four-word state by one round.
 * After the final block, three more rounds fold the state into one word.
 */
#include "typeset/siphash.hpp"

#include <bit>
#include <cstddef>

namespace korvel {
namespace {

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    // One SipRound, whose add, rotate and xor steps mix all four words; compress applies it once
    // per block and finalization applies it three times.
    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void compress(std::uint64_t block) {
        v3 ^= block;
        round();
        v0 ^= block;
    }
};

// Little-endian word of up to eight bytes.
std::uint64_t load_le(std::string_view bytes) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    return word;
}

}  // namespace

std::uint64_t siphash13(std::uint64_t key0, std::uint64_t key1, std::string_view bytes) {
    SipState s{key0 ^ 0x736f6d6570736575ULL, key1 ^ 0x646f72616e646f6dULL, key0 ^ 0x6c7967656e657261ULL,
               key1 ^ 0x7465646279746573ULL};
    // These are the bytes covered by whole blocks: for 11 bytes it is 8, leaving 3 for the last
    // block, and for empty input it is 0, so only the length block is compressed.
    const std::size_t full = bytes.size() / 8 * 8;
    for (std::size_t at = 0; at < full; at += 8) s.compress(load_le(bytes.substr(at, 8)));
    // The last block holds the remaining bytes and the length's low byte on top.
    s.compress(load_le(bytes.substr(full)) | (std::uint64_t{bytes.size() & 0xFF} << 56));
    s.v2 ^= 0xFF;
    for (int i = 0; i < 3; ++i) s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace korvel
