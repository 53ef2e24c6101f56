// MD5 digests as lowercase hex, for the tamper check of stored values. MD5 is not a security
// measure here: it only makes casual edits of the settings file detectable.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string Md5Hex(std::string_view bytes);

}  // namespace engine
