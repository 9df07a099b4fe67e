// The one check for every file name that comes from outside: a manifest, an archive, a server, another player.
#pragma once

#include <string_view>

#include "core/hall.h"

namespace hall {

// True when folder + path stays inside the folder: not empty, not absolute, and no "..", backslash or NUL in it.
bool is_safe_path(std::string_view path);

// The same for a name that must not lead into a sub-folder either.
bool is_safe_file_name(std::string_view name);

// The same for a manifest's name of an archive, which must also be longer than its extension.
inline constexpr std::size_t archive_extension_length = 4;
bool is_safe_archive_name(std::string_view name);

}  // namespace hall
