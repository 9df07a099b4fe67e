// Bitmap fonts: a text description and one page of glyphs beside it.
#pragma once

#include "image.h"
#include "table.h"

namespace skin {

// Returns the page.
Image write_font(const Table& table, Entry entry, const std::string& path);

}  // namespace skin
