// The two reward services, whose claims are signed, and the picture that players share to earn some of them.

#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Both services run through signed_service, which opens a transaction, has claimant check the
// signature and the user, and then calls the grant function. A Refusal thrown on the way becomes a
// reply with Result_code and Result_msg. grant_reward pays a reward once per occasion, which the
// claims table records. grant_relief pays players who have run low, as long as they have shares
// left for the day, and relief_days tells whose shares must be renewed later.
constexpr int timeline_share = 305, comment = 310, client_update = 311, beans_share = 316, gold_share = 317;
constexpr int timeline_message = 2, comment_message = 5, update_message = 6;  // in "message_gold"
constexpr int granted = 1;
constexpr int try_again = 10;  // the client gives a reward up after any other refusal
// Type 316 is known to both services: a claim pays shared_beans, relief pays relief_beans.
constexpr int shared_beans = 20, relief_gold = 3000, relief_beans = 50;
constexpr auto claim_query = "?type={TYPEID}&version={VERSION}";

Json::Value result(int code, const std::string& message, const Json::Value& data = {}) {
    return object({{"Result_code", code}, {"Result_msg", message}, {"Result_data", data}});
}

// Rebuilds the address that the client signed, appends the award key and compares the MD5 with the
// request's body. The order of the names is part of the signature, so changing it would refuse
// every claim from existing clients.
User claimant(const WebRequest& request) {
    auto address = request.sandbox.web_url() + request.path;
    char separator = '?';
    for (const std::string name : {"userid", "session", "type", "version"}) {
        // exchange hands out the old separator and leaves '&' behind, which gives
        // "?userid=..&session=..&type=..&version=..".
        address += std::exchange(separator, '&') + name + '=' + request.text(name);
    }
    const auto signature = md5(address + request.sandbox.settings()["award_key"].asString());
    if (request.method != "POST" || request.body != signature) throw Refusal{"签名错误", try_again};
    // A refusal over the user is thrown again with try_again, or the client would give up a reward
    // that it could still claim later.
    try {
        return request.user();
    } catch (const Refusal& refusal) {
        throw Refusal{refusal.message, try_again};
    }
}

// These services refuse in an envelope of their own.
Web::Handler signed_service(Json::Value (*grant)(const WebRequest&, User)) {
    return [grant](const WebRequest& request) {
        try {
            // Opened before the user is read, so the checks and the payment belong to one
            // transaction. It ends before the catch block builds its reply.
            const Transaction all_or_nothing(request.ledger);
            return json_reply(grant(request, claimant(request)));
        } catch (const Refusal& refusal) {
            return json_reply(result(refusal.code, refusal.message));
        }
    };
}

struct Reward {
    int fund;
    int amount;
    std::int64_t occasion;  // it is given once for each
};

// The occasion decides how often a type pays: today's number allows it daily, 0 once ever, and the
// newest version once per release.
Reward reward_claimed(const WebRequest& request) {
    const auto& config = request.sandbox.config();
    const auto gold = [&](int message) {
        return find_in(config.common["message_gold"], "id", message)["gold"].asInt();
    };
    switch (request.integer("type")) {
        case timeline_share: return {fund_id::gold, gold(timeline_message), today()};
        case comment: return {fund_id::gold, gold(comment_message), 0};
        case beans_share: return {beans_fund, shared_beans, today()};
        case client_update:
            // An outdated client gets try_again, so the reward is still there for it after the
            // update.
            if (request.number("version") < config.newest_version) throw Refusal{"请先更新到最新版本", try_again};
            return {fund_id::gold, gold(update_message), config.newest_version};
        default: throw Refusal{"没有这项奖励"};
    }
}

Json::Value grant_reward(const WebRequest& request, User user) {
    const auto reward = reward_claimed(request);
    const SqlValues claim{user.id, request.number("type"), reward.occasion};
    // The primary key covers user, type and occasion, so a repeated claim inserts 0 rows and is
    // refused before any money moves. Type 305 gets a new key each day, type 310 has the same one
    // for good.
    if (request.ledger.execute("insert or ignore into claims values(?, ?, ?)", claim) == 0) {
        throw Refusal{"该奖励已经领取过了"};
    }
    request.ledger.add(user.id, reward.fund, reward.amount);
    const auto text = std::to_string(reward.amount) + (reward.fund == beans_fund ? "金豆" : "金币");
    return result(granted, "成功领取" + text, text);
}

// A row from an earlier day marks a user who has used shares since the last renewal. A default
// User supplies the full counts, so the daily allowance is set where User is defined.
void renew_relief_of_past_days(Ledger& ledger) {
    for (const auto& row : ledger.query("select user from relief_days where day < ?", {today()})) {
        ledger.update(row.integer("user"), [](User& user) {
            user.gold_shares = User().gold_shares;
            user.beans_shares = User().beans_shares;
        });
    }
    // Must follow the loop, which reads these rows. Today's rows stay, and with them the shares
    // used today.
    ledger.execute("delete from relief_days where day < ?", {today()});
}

Json::Value grant_relief(const WebRequest& request, User user) {
    const int type = request.integer("type");
    if (type != beans_share && type != gold_share) throw Refusal{"没有这项奖励"};
    renew_relief_of_past_days(request.ledger);
    // Read again because the renewal may just have changed this user. Saving the older copy would
    // put the used-up counts back.
    user = request.ledger.user(user.id);

    const auto& hall = request.sandbox.config().hall;
    const bool beans = type == beans_share;
    // Gold in the bank counts too: with a limit of 1000, a player with 600 in hand and 500 in the
    // bank gets nothing.
    const bool needy =
        beans ? user.beans < hall["relief_beans"].asInt() : user.gold + user.bank < hall["relief_gold"].asInt();
    // A reference into the local copy, so the decrement below is stored by save.
    auto& shares_left = beans ? user.beans_shares : user.gold_shares;
    if (!needy) throw Refusal{"暂不符合领取条件"};
    if (shares_left <= 0) throw Refusal{"今日的领取次数已用完"};

    const int amount = beans ? relief_beans : relief_gold;
    --shares_left;
    (beans ? user.beans : user.gold) += amount;
    request.ledger.save(user);
    // Without this row the next day's renewal would pass the user by.
    request.ledger.execute("insert or replace into relief_days values(?, ?)", {user.id, today()});
    auto reply = result(granted, "分享成功，获得" + std::to_string(amount) + (beans ? "金豆" : "金币"), shares_left);
    reply["Result_type"] = type;
    return reply;
}

WebReply share_picture(const WebRequest& request) {
    return file_reply(read_file(request.sandbox.options().build_folder + "packages/share/poster.png"));
}

void install(Sandbox& sandbox) {
    auto& ledger = sandbox.ledger();
    ledger.execute(
        "create table if not exists claims(user integer, type integer, occasion integer, "
        "primary key(user, type, occasion))");
    ledger.execute("create table if not exists relief_days(user integer primary key, day integer)");
    // Also done at the start, for days that went by while the sandbox was not running.
    renew_relief_of_past_days(ledger);
    sandbox.web().add_for_user(url_id::signed_award, std::string("/award/claim") + claim_query,
                               signed_service(grant_reward));
    sandbox.web().add_for_user(url_id::share_award, std::string("/award/relief") + claim_query,
                               signed_service(grant_relief));
    sandbox.web().add(0, "/share/picture", share_picture);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
