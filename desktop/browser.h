// Opens links in the user's own programs.
#pragma once

#include <string>

namespace desktop {

// Links come from servers and scripts: only web and mail addresses are opened, and never through a shell.
// False for any other link, and on a desktop without xdg-open.
bool open_in_browser(const std::string& url);

}  // namespace desktop
