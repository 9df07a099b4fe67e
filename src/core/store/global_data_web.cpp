// class_global_data: web addresses and the reload of the player's money.
#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "core/tools/reply_envelope.h"
#include "core/tools/tools.h"
#include "engine/io/http_client.h"

namespace hall {

namespace {

void read_money(const json_value& data, player_data& player) {
    auto& user = player.user_data;
    user.gold = user.body_gold = data["bodygold"].i64();
    user.ingot = data["ingot"].i64();
    user.pay_count = data["rechargeamount"].i32();
    user.charm = data["charm"].i32();
    user.praise = data["praise"].i32();
    user.beans = data["bean"].i32();
    user.red_packet = data["redpacket"].i32();
    player.prop_counts.clear();
    for (const auto& prop : data["prop"]) player.set_prop_count_by_id(prop["fund_id"].u32(), prop["fund_count"].u32());
    player.status_times.clear();
    for (const auto& status : data["prop_status"]) {
        player.set_status_time_by_id(status["fund_id"].u32(), status["expired_time"].u32());
    }
}

}  // namespace

std::string class_global_data::make_url(int id) { return make_url(get_raw_url(id)); }

std::string class_global_data::make_url(std::string pattern) {
    const std::pair<const char*, std::string> values[] = {
        {"{KINDID}", std::to_string(game_id)},
        {"{AREAID}", std::to_string(area_id)},
        {"{CHANNELID}", std::to_string(channel_id)},
        {"{KEYWORD}", keyword},
        {"{VERSION}", std::to_string(version)},
        {"{MAC}", get_client_serial()},
        {"{USERID}", std::to_string(user_data.user_id)},
        {"{ACCOUNTS}", user_data.accounts},
        {"{PASSWORD}", user_data.password},
        {"{PASSWORDMD5}", user_data.password_md5},
        {"{SESSION}", user_data.session},
        {"{PACKAGE}", package_name},
    };
    for (const auto& [key, value] : values) pattern = class_tools::string_replace_key(std::move(pattern), key, value);
    return pattern;
}

std::string class_global_data::get_manualpay_address() { return make_url(manualpay_address); }

std::string class_global_data::get_feedback_address() {
    return make_url(feedback_address.empty() ? get_config_value("customer_url") : feedback_address);
}

std::string class_global_data::get_serverterms_address() {
    return serverterms_address.empty() ? get_config_value("serverterms_url") : serverterms_address;
}

void class_global_data::request_user_data() {
    // A reply that arrives after a change of account is about somebody else's money.
    const auto on_reply = [user_id = user_data.user_id](const HttpResponse& response) {
        auto* store = get_share_global_data();
        if (store->user_data.user_id == user_id) store->on_http_user_data(response);
    };
    HttpClient::instance().send({.url = make_url(url_id::user_data), .on_reply = on_reply});
}

// The reply is read into a copy: half of one must never reach the store.
void class_global_data::on_http_user_data(const HttpResponse& response) {
    const auto reply = open_envelope(json_value::parse(response.body));
    if (!response.succeeded || !reply.ok() || !reply.data.is_object()) return;
    player_data reloaded = *this;
    if (!read_strictly(reply.data, [&](const json_value& data) { read_money(data, reloaded); })) return;
    static_cast<player_data&>(*this) = std::move(reloaded);
    update_user_data();
}

}  // namespace hall
