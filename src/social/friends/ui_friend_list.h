// The friend panel's list page: every friend, those online first, each with a chat and a delete button.
#pragma once

#include "core/hall.h"
#include "core/store/records.h"
#include "engine/widgets/table_view.h"

namespace hall {

class UIFriendList : public Layout {
public:
    static UIFriendList* create() { return make<UIFriendList>(); }
    bool init() override;

    void show_friend_list(bool show);
    // False reads the rows anew from the friend cache.
    void bool_init_list(bool initialised);
    void on_back_status(const std::vector<int>& online_ids);
    // 0 stands for every friend but the system account.
    void on_delete_user(int user_id);

private:
    void read_rows();
    void reload_table();
    void fill_cell(Layout* cell, int index);

    TableView* m_table = nullptr;
    Widget* m_hint = nullptr;
    std::vector<struct_friend_data> m_rows;
    std::vector<int> m_online_ids;
    bool m_initialised = false;
};

}  // namespace hall
