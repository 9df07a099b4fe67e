// A label that fits its text to a width, by cutting it with "..." or by wrapping it.
#pragma once

#include <span>

#include "core/hall.h"
#include "engine/widgets/label.h"

namespace hall {

// The modes of setTextEx; any other leaves the text whole.
namespace text_fit {
inline constexpr int cut_front = 0, cut_middle = 1, cut_end = 2, wrap = 3;
}

class UILabelEx : public Label {
public:
    static UILabelEx* create() { return make<UILabelEx>(); }

    void setTextEx(const std::string& text, int max_width, int mode);
    // Null does nothing.
    void setTextEx(const char* text, int max_width, int mode);

private:
    using Characters = std::span<const std::string>;

    float show(const std::string& text);
    bool try_ends(Characters characters, std::size_t head, std::size_t tail, float max_width);
    void cut_front(Characters characters, float max_width);
    void cut_middle(Characters characters, float max_width);
    void cut_end(Characters characters, float max_width);
    void wrap(Characters characters, float max_width);
};

}  // namespace hall
