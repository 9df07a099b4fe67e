// What the pages and popups of the friend system share.
#pragma once

#include "core/store/records.h"
#include "ui/panel.h"
#include "ui/widgets/ui_custom_image.h"

namespace hall::notification {

// From the pages to the panel around them.
inline constexpr auto friend_new_dialogue = "push_friend_new_dialogue";  // a user id in decimal
inline constexpr auto friend_recommend = "push_friend_recommend";        // nothing
inline constexpr auto friend_hide = "push_friend_hide";                  // nothing

}  // namespace hall::notification

namespace hall::friend_kit {

inline constexpr Size page_size{700, 590};
inline constexpr Color name_color{91, 59, 45}, intimacy_color{216, 108, 29};
inline constexpr Color typed_color{88, 65, 36}, placeholder_color{195, 173, 125};

// The path of one of the friend system's pictures.
std::string picture(const std::string& name);
std::string sex_picture(int sex);
std::string status_picture(bool online);

std::string intimacy_text(int intimacy);
std::string name_with_id(const struct_friend_data& person);

// Gives a page its size and its background.
void set_up_page(Layout* page, const std::string& background);
Button* add_button(Node* parent, const std::string& name, Size size, Point position, ui::TapHandler handler,
                   ui::Sound sound = ui::Sound::click);
// A head and its frame, in a parent of their own.
UICustomImage* add_head(Node* parent, Point position, const std::string& frame = "hand.png");
UIEditBox* add_text_field(Node* parent, const std::string& placeholder, int font_size, Size size, Point position);

// A call to a service that lists friends or their lines.
WebCall list_call(int url_id);

}  // namespace hall::friend_kit
