#pragma once

#include <optional>
#include <string>

namespace App::Base64 {

// Standard base64 with padding, for the files a replay carries.
std::string Encode(const std::string& bytes);
// Nothing when `text` is not base64.
std::optional<std::string> Decode(const std::string& text);
std::size_t EncodedLength(std::size_t bytes);

}  // namespace App::Base64
