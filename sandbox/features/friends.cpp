// The friend system: requests come to the push server, which tells the other side what to fetch from the web services.

#include <algorithm>
#include <random>

#include "core/tools/tools.h"
#include "sandbox/base/tools.h"
#include "sandbox/ledger/regulars.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/push_server.h"

namespace sandbox {
namespace {

using hall::class_tools;

// Handles packets that ask for friend actions and serves the web pages that show the results. For
// each packet, install builds a fresh Exchange, which reads the request, changes the tables behind
// Friends and replies to its own client. The other side gets only a short changed signal and then
// fetches the content through the web handlers at the end. An Exchange keeps nothing between
// requests, so whatever must last goes into the ledger. On registration the client's marks are
// compared with the ledger, and what it lacks is signalled.
enum Ask { apply_ask = 201, chat_ask = 211, agree_ask = 222, online_ask = 231, delete_ask = 234 };
enum Told { applied = 202, chatted = 212, changed = 221, agreed = 223, deleted = 235 };
// 234 is also delete_ask. The two do not clash, because one is only sent and the other only
// received.
enum Online { online_begins = 232, online_friend = 233, online_ends = 234 };
enum Change { new_lines = 0, new_applications = 1, new_list = 2 };

constexpr std::size_t text_size = 1024, recommendation_count = 14;
constexpr int every_friend = 0;

// list_stamp hashes this whole object, so adding a field here changes the stamp of every list that
// has a friend in it, and clients are told to fetch again.
Json::Value person(const User& user) {
    return object({{"userid", user.id},
                   {"faceid", user.face},
                   {"sex", user.sex},
                   {"nickname", class_tools::url_encode(user.nickname)}});
}

// It changes when the friends do, or their names or heads.
std::string list_stamp(Ledger& ledger, int user_id) {
    std::string people;
    // Intimacy is left out, so a new weight alone does not count as a changed list. The order in
    // which of() gives the friends does matter to the hash.
    for (const auto& [id, intimacy] : Friends(ledger).of(user_id)) people += to_text(person(ledger.user(id)));
    return md5(people);
}

// One request of a registered client. A refusal is a text; the empty one is success.
class Exchange {
public:
    Exchange(Sandbox& sandbox, Connection& client)
        : m_push(sandbox.push()), m_ledger(sandbox.ledger()), m_client(client), m_self(client.user_id) {}

    // "udid" is the list stamp that the client holds and "chatid" is its mark in the chat lines.
    void tell_what_is_due(const Json::Value& marks) {
        // This goes first because the welcome lines are written without a signal; the check for
        // new lines below has to see them.
        greet_newcomer();
        // The lines of a player also include those he sent, and these are no news to him.
        const auto to_self = [this](const FriendLine& line) { return line.receiver == m_self; };
        if (marks["udid"].asString() != list_stamp(m_ledger, m_self)) signal(m_self, new_list);
        if (std::ranges::any_of(m_friends.lines(m_self, marks["chatid"].asInt()), to_self)) signal(m_self, new_lines);
        if (!m_friends.applications(m_self).empty()) signal(m_self, new_applications);
    }

    void on_apply(packet_reader request) {
        const int sequence = request.i32(), other = request.i32(), source = request.i32();
        const auto greeting = class_tools::gbk2utf(request.text(text_size));
        if (!is_whole(request)) return;
        const auto refusal = apply(other, greeting);
        // The flag is 1 with a text for a refusal, and 0 with an empty text for success.
        reply(applied, packet_writer().i32(sequence).i32(other).i32(source).i32(!refusal.empty()), to_gbk(refusal));
    }

    void on_agree(packet_reader request) {
        const int sequence = request.i32(), other = request.i32(), agree = request.i32();
        if (!is_whole(request)) return;
        // The application is dropped whatever the answer is, so it can be answered only once; a
        // second answer gets flag 1 and the text. Any value of agree but 1 declines, and the
        // applicant is not signalled.
        const bool found = m_friends.drop_application(other, m_self);
        reply(agreed, packet_writer().i32(sequence).i32(!found).i32(other), found ? "" : to_gbk("该申请已失效"));
        if (found && agree == 1) accept(other, m_self);
    }

    void on_chat(packet_reader request) {
        const int sequence = request.i32(), other = request.i32();
        const auto json = request.text(text_size);
        if (!is_whole(request)) return;
        // The system user can stand among the friends but takes no chat. A refused line has the id
        // 0.
        if (other == system_user_id || !m_friends.are_friends(m_self, other)) {
            return reply(chatted, packet_writer().i32(sequence).i32(0).i32(other).i32(1), to_gbk("对方不是你的好友"));
        }
        const auto content = parse_json(json);
        const auto text = [&](const char* name) {
            // The percent signs go first, since the conversion needs the raw GBK bytes: "%C4%E3"
            // becomes the bytes C4 E3 and then "你" in UTF-8.
            return class_tools::gbk2utf(class_tools::url_decode(content[name].asString()));
        };
        const int id = deliver({m_self, other, text("context"), text("title"), text("action")});
        // The client gets its own JSON back unchanged, so no conversion to GBK is needed here.
        reply(chatted, packet_writer().i32(sequence).i32(id).i32(other).i32(0), json);
        // A regular who is present answers at once. The roles are swapped, so deliver signals this
        // player.
        if (regulars::is_present(m_ledger.user(other))) deliver({other, m_self, regulars::answer_to(text("context"))});
    }

    void on_online(packet_reader request) {
        if (!is_whole(request)) return;
        m_client.send(PushServer::command, online_begins);
        for (const auto& [id, intimacy] : m_friends.of(m_self)) {
            // Friends who are away are simply left out between the begin and end packets; the
            // system user counts as online.
            if (id == system_user_id || m_push.is_online(id) || regulars::is_present(m_ledger.user(id))) {
                m_client.send(PushServer::command, online_friend, packet_writer().i32(id));
            }
        }
        m_client.send(PushServer::command, online_ends);
    }

    void on_delete(packet_reader request) {
        const int sequence = request.i32(), other = request.i32();
        if (!is_whole(request)) return;
        const bool refused = other == system_user_id;
        for (const auto& [id, intimacy] : m_friends.of(m_self)) {
            // With other = 0 this parts the player from all friends except the system user. An id
            // that is not in the list matches nothing, and the reply still reports success.
            if (id == system_user_id || (other != every_friend && other != id)) continue;
            m_friends.part(m_self, id);
            // Only the former friend is signalled; the player's own client learns of it from the
            // reply.
            signal(id, new_list);
        }
        reply(deleted, packet_writer().i32(sequence).i32(refused).i32(other),
              refused ? to_gbk("不能删除系统消息") : "");
    }

private:
    // Handlers read all their fields first and call this before they act on them. A packet that is
    // too short or has bytes left over closes the connection and gets no reply.
    bool is_whole(const packet_reader& request) {
        const bool whole = request.ok() && request.remaining() == 0;
        if (!whole) m_client.close();
        return whole;
    }

    // The text ends the packet and must already be in the client's encoding: callers convert it or
    // echo the client's own bytes.
    void reply(Told sub, packet_writer head, const std::string& gbk_text) {
        m_client.send(PushServer::command, sub, head.last_text(gbk_text, text_size));
    }

    // The signal says only what kind of thing changed. tell_what_is_due works out the same three
    // kinds again at registration, from the ledger.
    void signal(int user_id, Change change) { m_push.send(user_id, changed, packet_writer().i32(change)); }

    int deliver(const FriendLine& line) {
        // Write before signalling, so that a client which fetches at once finds the line.
        const int id = m_friends.write(line);
        signal(line.receiver, new_lines);
        return id;
    }

    std::string apply(int other, const std::string& greeting) {
        const auto user = m_ledger.find_user(other);
        if (!user || other == m_self) return "没有找到该玩家";
        if (m_friends.are_friends(m_self, other)) return "你们已经是好友了";
        // With a present regular the friendship is made on the spot and no application is stored.
        // For anyone else it waits until on_agree.
        if (regulars::is_present(*user)) {
            accept(m_self, other);
        } else {
            m_friends.apply(m_self, other, greeting);
            signal(other, new_applications);
        }
        return {};
    }

    // The order of the arguments matters: the asked one becomes the sender of the greeting, and
    // the applicant receives it.
    void accept(int applicant, int asked) {
        m_friends.join(applicant, asked);
        signal(applicant, new_list);
        signal(asked, new_list);
        deliver({asked, applicant, "我通过了你的好友申请，一起来玩吧！"});
    }

    void greet_newcomer() {
        // One line from the system user is enough to count as greeted, so this can run at each
        // registration.
        if (std::ranges::count(m_friends.lines(m_self), system_user_id, &FriendLine::sender) > 0) return;
        m_friends.write({system_user_id, m_self, "欢迎来到游戏大厅！去推荐页认识几位新牌友吧。"});
        m_friends.write({system_user_id, m_self, "点击查看今天的任务", "做任务，领金币奖励", "open:5"});
    }

    PushServer& m_push;
    Ledger& m_ledger;
    // Members are initialised in the order of declaration, so this must stay below m_ledger, from
    // which it is built.
    Friends m_friends{m_ledger};
    Connection& m_client;
    const int m_self;
};

WebReply lines(const WebRequest& request) {
    // With no lines the answer is msgid_new 0 and has no "msg" at all. Otherwise msgid_new ends as
    // the id of the last line that the loop meets.
    auto data = object({{"msgid_new", 0}});
    for (const auto& line : Friends(request.ledger).lines(request.user().id, request.integer("msgid"))) {
        data["msgid_new"] = line.id;
        data["msg"].append(object({{"id", line.id},
                                   {"userid", line.sender},
                                   {"touserid", line.receiver},
                                   {"title", class_tools::url_encode(line.title)},
                                   {"context", class_tools::url_encode(line.text)},
                                   {"action", class_tools::url_encode(line.action)},
                                   {"time", line.time}}));
    }
    return ok(data);
}

WebReply applications(const WebRequest& request) {
    Json::Value list(Json::arrayValue);
    for (const auto& [id, greeting] : Friends(request.ledger).applications(request.user().id)) {
        // append returns the entry inside the array, so the extra field lands in the list and not
        // in a copy.
        list.append(person(request.ledger.user(id)))["context"] = class_tools::url_encode(greeting);
    }
    return ok(object({{"msg", list}}));
}

WebReply friend_list(const WebRequest& request) {
    const int self = request.user().id;
    Json::Value list(Json::arrayValue);
    for (const auto& [id, intimacy] : Friends(request.ledger).of(self)) {
        list.append(person(request.ledger.user(id)))["weight"] = intimacy;
    }
    // "msec" is the same stamp that tell_what_is_due compares with the client's "udid".
    return ok(object({{"msec", list_stamp(request.ledger, self)}, {"friends", list}}));
}

// Strangers who are at hand: real players first, then regulars as chance has it.
WebReply recommendations(const WebRequest& request) {
    const int self = request.user().id;
    Friends friends(request.ledger);
    auto users = request.ledger.users();
    std::erase_if(users, [&](const User& user) {
        const bool at_hand = regulars::is_present(user) || request.sandbox.push().is_online(user.id);
        return !at_hand || user.id == self || friends.are_friends(self, user.id) ||
               friends.applications(user.id).contains(self);
    });
    std::ranges::shuffle(users, std::random_device());
    // false sorts before true, so real players lead, and a stable sort keeps the shuffled order
    // within both groups. With 3 real players and 20 regulars, all 3 are shown with 11 random
    // regulars.
    std::ranges::stable_sort(users, {}, regulars::is_present);
    // The minimum is needed because a plain resize would fill a short list up with empty users.
    users.resize(std::min(users.size(), recommendation_count));

    Json::Value list(Json::arrayValue);
    for (const auto& user : users) {
        auto& entry = list.append(person(user));
        // These values follow from the id alone, so they stay the same between calls. Id 7 gives 1
        // << 3 = 8 here and 2 in mask_game_2; an id divisible by 5 gets 0 for all four games.
        entry["mask_common"] = 1 << user.id % 4;
        for (int game = 1; game <= 4; ++game) {
            entry["mask_game_" + std::to_string(game)] = user.id % 5 == game ? 1 + user.id % 2 : 0;
        }
    }
    return ok(object({{"rcmds", list}}));
}

void install(Sandbox& sandbox) {
    Friends(sandbox.ledger()).create_tables();
    regulars::add_to(sandbox.ledger());

    sandbox.push().on_registered([&sandbox](Connection& client, const std::string& json) {
        Exchange(sandbox, client).tell_what_is_due(parse_json(json));
    });
    // The first pair spells out the type of the list, and the others are converted to it.
    for (const auto& [sub, handler] : {std::pair{apply_ask, &Exchange::on_apply},
                                       {agree_ask, &Exchange::on_agree},
                                       {chat_ask, &Exchange::on_chat},
                                       {online_ask, &Exchange::on_online},
                                       {delete_ask, &Exchange::on_delete}}) {
        // The handler is copied, since the list ends with the loop. The sandbox is held by
        // reference and must outlive the push server's handlers.
        sandbox.push().on(sub, [&sandbox, member = handler](Connection& client, packet_reader request) {
            (Exchange(sandbox, client).*member)(request);
        });
    }

    sandbox.web().add_for_user(url_id::friend_messages, "/friends/lines?msgid={MSGID}", lines);
    sandbox.web().add_for_user(url_id::friend_applications, "/friends/applications", applications);
    sandbox.web().add_for_user(url_id::friend_list, "/friends/list?msec={MSEC}", friend_list);
    sandbox.web().add_for_user(url_id::friend_recommendations, "/friends/recommendations", recommendations);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
