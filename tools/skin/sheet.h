// A contact sheet: pictures in rows, each over its name.
#pragma once

#include <vector>

#include "image.h"

namespace skin {

struct Sample {
    std::string name;
    Image image;
};

Image contact_sheet(const std::vector<Sample>& samples);

}  // namespace skin
