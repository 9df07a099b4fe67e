/*
 * Makes the small parts from which the friend pages and popups are put together, so that picture
 * paths, texts and field colours agree between them. The add functions attach what they make under
 * the given parent and return a plain pointer for further setup.
 */
#include "social/friends/friend_kit.h"

namespace hall::friend_kit {

std::string picture(const std::string& name) { return "common_new/ui_friend/" + name; }

// Any value other than female gets the boy's picture.
std::string sex_picture(int sex) { return picture(sex == sex_id::female ? "girl.png" : "boy.png"); }

std::string status_picture(bool online) { return picture(online ? "status_on.png" : "status_off.png"); }

std::string intimacy_text(int intimacy) {
    constexpr int highest_shown = 1000;
    // The limit itself still shows its number: 1000 gives the figure, 1001 the fixed phrase.
    return intimacy > highest_shown ? "亲密无间" : format("亲密度 %d", intimacy);
}

std::string name_with_id(const struct_friend_data& person) {
    return person.nickname + format("(ID:%d)", person.userid);
}

void set_up_page(Layout* page, const std::string& background) {
    page->setSize(page_size);
    ui::add_image(page, picture(background), {}, anchor::bottom_left);
}

Button* add_button(Node* parent, const std::string& name, Size size, Point position, ui::TapHandler handler,
                   ui::Sound sound) {
    auto* button = ui::add_plain_button(parent, picture(name), position, std::move(handler), sound);
    ui::stretch(button, size);
    return button;
}

UICustomImage* add_head(Node* parent, Point position, const std::string& frame) {
    // The holder carries the position, so head and frame stay together. The frame is added second
    // to lie over the head, and the caller gets the head, not the holder.
    auto* holder = ui::add(parent, Widget::create(), position);
    auto* head = ui::add(holder, UICustomImage::create());
    ui::add_image(holder, picture(frame));
    return head;
}

UIEditBox* add_text_field(Node* parent, const std::string& placeholder, int font_size, Size size, Point position) {
    auto* field = ui::add_edit_box(parent, placeholder, font_size, typed_color, size, position);
    field->setColorSpaceHolder(placeholder_color);
    field->setInputMode(InputMode::single_line);
    return field;
}

WebCall list_call(int url_id) {
    return WebCall(url_id).strict().hint_failure("获取游戏列表失败,请稍后再试", "获取游戏列表失败");
}

}  // namespace hall::friend_kit
