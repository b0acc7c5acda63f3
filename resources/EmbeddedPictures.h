#pragma once
// Between Pictures.cpp and the source that the build generates from the PNG files.

#include <cstdint>
#include <span>
#include <string_view>

namespace resources::embedded {

struct Picture {
    std::string_view name;
    std::span<const std::uint8_t> png;
};

// Every embedded picture.
std::span<const Picture> pictures();

} // namespace resources::embedded
