// Using a prop from the bag: one is taken, and has its effect. A bugle is passed on by the push server.

#include "core/tools/tools.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/push_server.h"

namespace sandbox {
namespace {

constexpr int gold_bag = 1003, kick_guard = 1006, double_experience = 1017, amulet = 1018;
constexpr int gold_in_a_bag = 10000, vip_card_days = 30;

// A card starts the status that has its id.
void take_effect(const WebRequest& request, int user_id, int prop) {
    auto& ledger = request.ledger;
    switch (prop) {
        case gold_bag: ledger.add(user_id, fund_id::gold, gold_in_a_bag); return;
        case kick_guard:
        case double_experience:
        case amulet: return ledger.extend_status(user_id, prop, 1);
        case fund_id::vip_silver:
        case fund_id::vip_gold:
        case fund_id::vip_platinum:
        case fund_id::vip_diamond: return ledger.extend_status(user_id, prop, vip_card_days);
        case fund_id::charm_reset:
            if (ledger.user(user_id).charm >= 0) throw Refusal{"魅力不是负数，无需清零"};
            return ledger.update(user_id, [](User& user) { user.charm = 0; });
        case fund_id::score_reset:
            // The sample games are played for gold, which is never negative.
            throw Refusal{"积分不是负数，无需清零"};
        default: throw Refusal{"该道具不能在这里使用"};
    }
}

// The parameter is JSON with a backslash before each quote. It is not percent-encoded, so a "+" is a "+".
Json::Value bugle_envelope(const WebRequest& request) {
    const auto found = request.query.find("param");
    if (found == request.query.end()) throw Refusal{"喇叭内容不能为空"};
    auto text = found->second;
    std::erase(text, '\\');
    return parse_json(text);
}

// A big bugle reaches everybody, a small one those in the room that it names. With the timed right it is free.
WebReply sound_bugle(const WebRequest& request, int user_id, int prop) {
    const bool big = prop == fund_id::big_bugle;
    const auto envelope = bugle_envelope(request);
    const auto encoded = parse_json(hall::class_tools::base64_decode(envelope["msg"].asString()))["msg"].asString();
    const auto line = hall::class_tools::base64_decode(encoded);
    if (line.empty()) throw Refusal{"喇叭内容不能为空"};

    auto& ledger = request.ledger;
    const bool free = ledger.statuses(user_id).contains(big ? fund_id::big_bugle_right : fund_id::small_bugle_right);
    if (!free && !ledger.add(user_id, prop, -1)) throw Refusal{"道具数量不足", 3};

    auto& push = request.sandbox.push();
    for (const auto& user : ledger.users()) {
        const auto place = push.presence(user.id);
        if (place && (big || place->game_id * 1000 + place->room_id == envelope["locationid"].asInt())) {
            push.send_bugle(user.id, user_id, line);
        }
    }
    return ok(object({{"msg", encoded}}));
}

WebReply use_prop(const WebRequest& request) {
    const int user_id = request.user().id, prop = request.integer("prop");
    if (prop == fund_id::small_bugle || prop == fund_id::big_bugle) return sound_bugle(request, user_id, prop);
    if (!request.ledger.add(user_id, prop, -1)) throw Refusal{"道具数量不足", 3};
    take_effect(request, user_id, prop);
    request.sandbox.rooms().announce_score(user_id);
    return ok();
}

void install(Sandbox& sandbox) {
    sandbox.web().add_for_user(url_id::use_prop, "/prop/use?prop={PROPID}&param={PARAM}", use_prop);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
