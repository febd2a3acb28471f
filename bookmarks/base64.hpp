#pragma once
// Standard base64 (RFC 4648) for the stored and linked palette bytes. The decoder is
// strict: no whitespace, length a multiple of four, "=" only as final padding.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spiral {

std::string encodeBase64(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> decodeBase64Strict(std::string_view text);

}  // namespace spiral
