// File deletion for hosts that run in this process. Nothing outside `root` is touched, whatever links or ".." say.
#pragma once

#include <string>

namespace hall::host_files {

// A file, or a folder with its content.
void remove(const std::string& root, const std::string& path);
// Every file of that name in the directory and below it.
void remove_named(const std::string& root, const std::string& directory, const std::string& name);

}  // namespace hall::host_files
