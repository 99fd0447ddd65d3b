// The logo picture of the first demo company: a small 24-bit Windows bitmap.
#pragma once

#include <cstdint>
#include <vector>

namespace korvo::server {

std::vector<std::uint8_t> demoLogoBitmap();

} // namespace korvo::server
