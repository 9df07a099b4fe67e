/*
 * Judges names by their characters alone and never looks at the disk; the two narrower checks
 * first ask the general one, then add a rule of their own.
 */
#include "core/tools/safe_path.h"

namespace hall {

bool is_safe_path(std::string_view path) {
    return !path.empty() && !path.starts_with('/') && path.find("..") == path.npos && path.find('\\') == path.npos &&
           path.find('\0') == path.npos;
}

bool is_safe_archive_name(std::string_view name) {
    return is_safe_path(name) && name.size() > archive_extension_length;
}

bool is_safe_file_name(std::string_view name) {
    return is_safe_path(name) && name != "." && name.find('/') == name.npos;
}

}  // namespace hall
