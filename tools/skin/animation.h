// Keyframe animations (docs/animation.md), with a picture for each layer, and flat JSON files.
#pragma once

#include "image.h"
#include "table.h"

namespace skin {

// Returns the layers at rest.
Image write_animation(const Table& table, Entry entry, const std::string& path);

// An object with the entry's options as its members.
void write_data(const Entry& entry, const std::string& path);

}  // namespace skin
