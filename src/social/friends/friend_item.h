// One partner in the chat page's column.
#pragma once

#include "core/hall.h"
#include "core/store/records.h"
#include "engine/widgets/button.h"

namespace hall {

class UICustomImage;
class UILabelEx;

class FriendItem : public Button {
public:
    static FriendItem* create() { return make<FriendItem>(); }
    bool init() override;

    void set_user_data(const struct_friend_data& partner);
    const struct_friend_data& get_user_data() const { return m_partner; }
    // Holds even for a partner of whom nothing else is known yet, since the chat page then passes
    // in a record with just the id.
    int user_id() const { return m_partner.userid; }

    void set_status(bool online);
    void have_new_chat(bool unread) { m_point->setVisible(unread); }
    void set_btn_type(bool chosen);

private:
    struct_friend_data m_partner;
    UICustomImage* m_head = nullptr;
    UILabelEx *m_name = nullptr, *m_intimacy = nullptr;
    // Null until init has made the widgets; set_status and have_new_chat use them unchecked.
    ImageView *m_status = nullptr, *m_point = nullptr;
};

}  // namespace hall
