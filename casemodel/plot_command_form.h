// The written form of a plot command: the whole command with every blank
// before the comment removed, except one standing right before "!". Nothing
// is cut: the comment is the plot's title, and every reader takes the line.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

std::string compact_plot_command(std::string_view line);

}  // namespace velkaspor
