// A position given as an int, as the standard containers take it.
#pragma once

#include <cstddef>

namespace platform {

constexpr std::size_t At(int index) { return static_cast<std::size_t>(index); }

}  // namespace platform
