// Short texts that fly across the top of the screen from right to left, one after another.
#pragma once

#include <deque>

#include "ui/kit/rows.h"
#include "ui/widgets/ui_rich_text.h"

namespace hall {

class UIBarrage : public Layout {
public:
    // The text may carry colour tags.
    static void ShowUIBarrage(const std::string& text);
    bool init() override;

private:
    void add_richtext(const std::string& text);
    void show_richtext();
    void fly(UIRichText* text);
    int get_rand_height();
    void on_show_richtext_turn() { --m_entering; }
    void on_show_richtext_finish(UIRichText* text) { m_texts.release(text); }

    ui::RowPool<UIRichText> m_texts;  // those waiting and those on screen
    std::deque<UIRichText*> m_waiting;
    int m_entering = 0;                      // started, and not yet slowed down
    int m_last_lane = 0, m_lane_before = 0;  // in percent of the height
};

}  // namespace hall
