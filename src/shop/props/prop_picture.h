// A prop's picture, which comes with the hall's resource package.
#pragma once

#include "core/store/global_data.h"

namespace hall {

inline std::string prop_picture(int prop_id) {
    return class_global_data::get_http_res_file("prop_" + std::to_string(prop_id) + ".png");
}

}  // namespace hall
