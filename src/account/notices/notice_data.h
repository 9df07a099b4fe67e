// One of the operator's announcements.
#pragma once

#include <string>

namespace hall {

struct struct_notice_data {
    std::string title, content, create_time;
    int id = 0;
    std::string btn_action;  // a command for the lobby
    std::string btn_name;
};

}  // namespace hall
