// A speech bubble with one line of rich text, which scrolls when it is too long.
#pragma once

#include "engine/widgets/image_view.h"
#include "ui/widgets/ui_rich_text.h"

namespace hall {

class UITips : public ImageView {
public:
    // Where the bubble points. It is placed by the middle of that side.
    static constexpr int left_top = 0, left_bottom = 1, right_top = 2, right_bottom = 3;

    static UITips* create() { return make<UITips>(); }
    bool init() override;

    // It hides itself after `time` seconds, or once a long text has been read; with 0 it stays.
    void showTips(bool show, const std::string& text = {}, int type = left_top, float time = 0, float width = 0);

    // The folder of the four pictures.
    void setPath(const std::string& path) { m_path = path; }
    void setFontSize(float size) { m_text->m_int_font_size = static_cast<int>(size); }
    void setFontName(const std::string& name) { m_text->m_str_font_name = name; }
    void setColor(Color color) override { m_text->m_the_color = color; }
    void set_bubble_size(Size size) { setSize(size); }

private:
    void point_to(int type);
    void fit_text(const std::string& text, float width);
    void start_timers(float time);

    UIRichText* m_text = nullptr;
    Layout* m_clip = nullptr;
    std::string m_path = "common/tips/";
};

}  // namespace hall
