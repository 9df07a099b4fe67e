#include "core/store/friend_tables.h"

#include "core/store/ids.h"
#include "core/store/lookup.h"
#include "core/store/sql_connection.h"
#include "core/tools/tools.h"
#include "engine/base/text.h"

namespace hall {

namespace {

constexpr int chat_lines_kept = 30;

// The spelling of the column types is that of the databases already in use.
constexpr std::pair<const char*, const char*> columns[] = {
    {"list", "(userid integer,faceid interger,sexid interger,intimacy interger,nickname text);"},
    {"chat", "(userid integer,issend integer,chat text,chatid integer,title text,task text,deadline interger);"},
    {"dialogue", "(userid integer,read integer,chatid interger, deadline interger);"},
    {"apply", "(userid integer,faceid interger,sexid interger,mask interger,nickname text,comment text);"},
};

}  // namespace

// Quoted, so that it is a name whatever the id's sign.
std::string friend_tables::table(const char* kind) const { return format("\"friend_%s_%d\"", kind, m_user.user_id); }

void friend_tables::create_friend_table() {
    std::vector<std::string> statements;
    for (const auto& [kind, definition] : columns) statements.push_back("create table " + table(kind) + definition);
    m_connection.run_each(statements);
}

void friend_tables::delete_partner(const char* kind, int userid) {
    const bool everyone = userid == 0;
    m_connection.run("delete from " + table(kind) + (everyone ? " where userid <> ?" : " where userid = ?"),
                     {everyone ? system_user_id : userid});
}

void friend_tables::update_friend_list(const struct_friend_data& record) {
    m_connection.run_together({{"delete from " + table("list") + " where userid = ?", {record.userid}},
                               {"insert into " + table("list") + " values(?, ?, ?, ?, ?)",
                                {record.userid, record.faceid, record.sexid, record.intimacy, record.nickname}}});
}

void friend_tables::update_friend_intimacy(int userid) {
    m_connection.run("update " + table("list") + " set intimacy = ifnull(intimacy, 0) + 1 where userid = ?", {userid});
}

void friend_tables::delete_friend_list() { m_connection.run("delete from " + table("list")); }

void friend_tables::select_friend_list(std::vector<struct_friend_data>& list) {
    list.clear();
    for (const auto& row : m_connection.select("select userid, faceid, sexid, intimacy, nickname from " +
                                               table("list") + " order by intimacy desc, rowid")) {
        list.push_back(
            {row[0].number, row[1].number, row[2].number, row[3].number, class_tools::url_decode(row[4].text)});
    }
    friend_cache = list;
}

bool friend_tables::get_friend_data_by_user_id(int userid, struct_friend_data& record) const {
    return copy_first(friend_cache, &struct_friend_data::userid, userid, record);
}

void friend_tables::insert_friend_chat(const struct_friend_chat& line) {
    m_connection.run("insert into " + table("chat") + " values(?, ?, ?, ?, ?, ?, ?)",
                     {line.userid, line.issend, line.chat, line.chatid, line.title, line.task, line.deadline});
}

bool friend_tables::have_friend_chat(int partner, int chatid) {
    const auto sql = "select 1 from " + table("chat") + " where userid = ? and chatid = ?";
    return !m_connection.select(sql, {partner, chatid}).empty();
}

void friend_tables::select_friend_chat(std::vector<struct_friend_chat>& list, int partner) {
    list.clear();
    for (const auto& row :
         m_connection.select("select issend, chat, chatid, title, task, deadline from " + table("chat") +
                                 " where userid = ? order by chatid desc, rowid desc limit ?",
                             {partner, chat_lines_kept})) {
        list.push_back({partner, row[0].number, row[1].text, row[2].number, row[3].text, row[4].text, row[5].number});
    }
    if (list.empty()) return;
    std::ranges::reverse(list);
    m_connection.run("delete from " + table("chat") + " where userid = ? and chatid < ?",
                     {partner, list.front().chatid});
}

void friend_tables::update_friend_dialogue(const struct_friend_dialogue& record) {
    m_connection.run_together({{"delete from " + table("dialogue") + " where userid = ?", {record.userid}},
                               {"insert into " + table("dialogue") + " values(?, ?, ?, ?)",
                                {record.userid, record.read, record.chatid, record.deadline}}});
}

void friend_tables::update_friend_dialogue_read(int userid, int read) {
    m_connection.run("update " + table("dialogue") + " set read = ? where userid = ?", {read, userid});
}

void friend_tables::select_friend_dialogue(std::vector<struct_friend_dialogue>& list) {
    list.clear();
    for (const auto& row : m_connection.select("select userid, read, chatid, deadline from " + table("dialogue"))) {
        list.push_back({row[0].number, row[1].number, row[2].number, row[3].number});
    }
}

void friend_tables::insert_friend_apply(const struct_friend_apply& record) {
    m_connection.run("insert into " + table("apply") + " values(?, ?, ?, 0, ?, ?)",
                     {record.userid, record.faceid, record.sexid, record.nickname, record.comment});
}

void friend_tables::delete_friend_apply(int userid) {
    m_connection.run("delete from " + table("apply") + " where userid = ?", {userid});
}

void friend_tables::select_friend_apply(std::vector<struct_friend_apply>& list) {
    list.clear();
    for (const auto& row :
         m_connection.select("select userid, faceid, sexid, nickname, comment from " + table("apply"))) {
        list.push_back({row[0].number, row[1].number, row[2].number, row[3].text, row[4].text});
    }
}

}  // namespace hall
