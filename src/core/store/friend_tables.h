// The logged-on user's friends, chat lines, dialogues and applications in the database. A part of class_global_data.
#pragma once

#include "core/hall.h"
#include "core/store/records.h"

namespace hall {

class sql_connection;

class friend_tables {
public:
    // Both must outlive it; the tables are those of whoever `user` is at the time of a call.
    friend_tables(sql_connection& database, const struct_global_user_data& user)
        : m_connection(database), m_user(user) {}

    void create_friend_table();

    void update_friend_list(const struct_friend_data& record);
    void update_friend_intimacy(int userid);
    void delete_friend_list();
    // Closest first. The result also becomes the cache that the two getters below read.
    void select_friend_list(std::vector<struct_friend_data>& list);
    void get_friend_data_vector(std::vector<struct_friend_data>& list) const { list = friend_cache; }
    bool get_friend_data_by_user_id(int userid, struct_friend_data& record) const;

    void insert_friend_chat(const struct_friend_chat& line);
    bool have_friend_chat(int partner, int chatid);
    // The partner's newest 30 lines, oldest first; older ones are deleted.
    void select_friend_chat(std::vector<struct_friend_chat>& list, int partner);

    void update_friend_dialogue(const struct_friend_dialogue& record);
    void update_friend_dialogue_read(int userid, int read);
    void select_friend_dialogue(std::vector<struct_friend_dialogue>& list);

    void insert_friend_apply(const struct_friend_apply& record);
    void delete_friend_apply(int userid);
    void select_friend_apply(std::vector<struct_friend_apply>& list);

    // User id 0 stands for every partner but the system account.
    void delete_friend_data(int userid) { delete_partner("list", userid); }
    void delete_friend_chat(int userid) { delete_partner("chat", userid); }
    void delete_friend_dialogue(int userid) { delete_partner("dialogue", userid); }

    std::vector<struct_friend_data> friend_cache;

private:
    std::string table(const char* kind) const;
    void delete_partner(const char* kind, int userid);

    sql_connection& m_connection;
    const struct_global_user_data& m_user;
};

}  // namespace hall
