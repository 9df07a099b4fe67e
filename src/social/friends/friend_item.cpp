/*
 * Builds a column entry as a button with head, name, intimacy, status and unread point, whose
 * pictures and texts are later swapped in place. init must run before the data, status and unread
 * setters, because they use the widgets it makes.
 */
#include "social/friends/friend_item.h"

#include "social/friends/friend_kit.h"

namespace hall {

using friend_kit::picture;

bool FriendItem::init() {
    if (!Button::init()) return false;
    set_btn_type(false);
    ui::stretch(this, {200, 90});
    m_head = friend_kit::add_head(this, {-55, 0});
    m_name = ui::add_label(this, "", 20, {92, 60, 45}, {-15, 24}, anchor::left);
    m_intimacy = ui::add_label(this, "", 18, friend_kit::intimacy_color, {-12, 0}, anchor::left);
    m_status = ui::add_image(this, friend_kit::status_picture(false), {-15, -25}, anchor::left);
    m_point = ui::add_image(this, picture("img_point.png"), {87, 29});
    have_new_chat(false);
    return true;
}

void FriendItem::set_user_data(const struct_friend_data& partner) {
    // Kept whole, because get_user_data and user_id answer from this copy and the chat page finds
    // its entries by that id.
    m_partner = partner;
    m_head->set_head(70, 70, partner.userid, partner.faceid, partner.sexid);
    m_name->setTextEx(partner.nickname, 100, text_fit::cut_end);
    m_intimacy->setTextEx(friend_kit::intimacy_text(partner.intimacy), 101, text_fit::cut_end);
}

void FriendItem::set_status(bool online) { m_status->loadTexture(friend_kit::status_picture(online)); }

void FriendItem::set_btn_type(bool chosen) { loadTextureNormal(picture(chosen ? "item_2.png" : "item_1.png")); }

}  // namespace hall
