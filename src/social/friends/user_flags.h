// A player's two interest tags, side by side. It is placed by the middle of its left edge.
#pragma once

#include <array>

#include "core/hall.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/label.h"

namespace hall {

class UserFlags : public Widget {
public:
    static UserFlags* create(Color text_color) { return make<UserFlags>(text_color); }
    using Widget::init;
    bool init(Color text_color);

    // An empty text hides its tag.
    void set_labels(const std::string& first, const std::string& second);

private:
    struct UserFlag {
        ImageView* plate = nullptr;
        Label* label = nullptr;

        // Answers the x at which it ends.
        float set_label(const std::string& text, float x);
    };

    std::array<UserFlag, 2> m_flags;
};

}  // namespace hall
