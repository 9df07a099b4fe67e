// A small synthesiser: each layer is a voice that plays a row of notes. The mix is written as MP3.
#pragma once

#include "table.h"

namespace skin {

void write_sound(Entry entry, const std::string& path);

}  // namespace skin
