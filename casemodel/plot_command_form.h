// The written form of a plot command: its first 200 characters with every
// blank before the comment removed, except one standing right before "!".
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

inline constexpr int PLOT_COMMAND_WIDTH = 200;

std::string compact_plot_command(std::string_view line);

}  // namespace velkaspor
