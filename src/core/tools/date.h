// A day as the screens write it.
#pragma once

#include <ctime>

#include "core/hall.h"
#include "engine/base/text.h"

namespace hall {

// "2024-3-9", in local time.
inline std::string date_text(std::time_t time) {
    std::tm date{};
    localtime_r(&time, &date);
    return format("%d-%d-%d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

}  // namespace hall
