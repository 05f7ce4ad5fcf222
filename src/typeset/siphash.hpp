#pragma once
// SipHash-1-3: one compression round per 8-byte block and three finalization rounds.
#include <cstdint>
#include <string_view>

namespace korvel {

std::uint64_t siphash13(std::uint64_t key0, std::uint64_t key1, std::string_view bytes);

}  // namespace korvel
