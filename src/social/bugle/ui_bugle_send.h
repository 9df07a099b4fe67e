// The bugle page: the recent notices and bugles, and the bar from which the player sends one.
#pragma once

#include <array>

#include "engine/widgets/button.h"
#include "ui/kit/rows.h"

namespace engine {
struct Notification;
}

namespace hall {

class UIEditBox;
class UIRichText;
struct WebReply;

class UIBugleSend : public Layout {
public:
    static UIBugleSend* create() { return make<UIBugleSend>(); }
    bool init() override;

    // Showing rebuilds the history from the push client's list.
    void show_bugle_send(bool show);

private:
    void add_send_bar();
    void add_selector();
    Button* add_choice(Size size, float y, bool big);
    void on_update_user_data();
    void show_bugle_select(bool show);
    void on_btn_bugle();
    void choose(bool big);

    void on_notice_bugle(const Notification& bugle);
    void on_notice_message(const Notification& notice);
    void append_if_shown(int type, const std::string& text);
    void insert_message(int type, const std::string& text);
    void layout();

    void on_btn_send();
    void request_use_prop(int prop_id, const std::string& envelope);
    void on_http_use_prop(const WebReply& reply, const std::string& typed);

    UIEditBox* m_edit_box = nullptr;
    Button *m_bugle_button = nullptr, *m_small_choice = nullptr, *m_big_choice = nullptr;
    std::array<Label*, 2> m_count_labels{};  // a shadow, and the text over it
    Layout* m_selector = nullptr;
    ImageView* m_selector_back = nullptr;
    ScrollView* m_history = nullptr;
    bool m_big = true;
    ui::RowPool<UIRichText> m_rows;
    ui::RowPool<ImageView> m_tags;
};

}  // namespace hall
