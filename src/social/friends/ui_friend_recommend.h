// The friend panel's page of players whom the server suggests. A tap on one opens the application popup.
#pragma once

#include "engine/base/notification_center.h"
#include "ui/kit/rows.h"

namespace hall {

class FriendRecommendItem;
struct WebReply;

class UIFriendRecommend : public Layout {
public:
    static UIFriendRecommend* create() { return make<UIFriendRecommend>(); }
    bool init() override;

    // Showing it fetches a fresh list.
    void show_friend_recommend(bool show);

private:
    void refresh_friend_data() { request(&UIFriendRecommend::on_http_friend_recommend); }
    void append_friend_data() { request(&UIFriendRecommend::on_http_append_data); }
    void request(void (UIFriendRecommend::*handler)(const WebReply&));
    void on_http_friend_recommend(const WebReply& reply);
    void on_http_append_data(const WebReply& reply);
    void on_msg_appley_friend(const Notification& notification);
    FriendRecommendItem* find_card(int user_id) const;
    void update_friend_recommend();

    ScrollView* m_view = nullptr;
    ui::RowPool<FriendRecommendItem> m_cards;
};

}  // namespace hall
