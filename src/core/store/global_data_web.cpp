// class_global_data: web addresses and the reload of the player's money.
#include <algorithm>
#include <ranges>

#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "core/tools/json.h"
#include "core/tools/reply_envelope.h"
#include "core/tools/tools.h"
#include "engine/io/curl_handle.h"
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
    for (const auto& prop : data["prop"].first(player_data::most_funds, "道具")) {
        player.set_prop_count_by_id(prop["fund_id"].u32(), prop["fund_count"].count());
    }
    player.status_times.clear();
    for (const auto& status : data["prop_status"].first(player_data::most_funds, "状态")) {
        player.set_status_time_by_id(status["fund_id"].u32(), status["expired_time"].count());
    }
}

}  // namespace

std::string class_global_data::make_url(int id) { return make_url(get_raw_url(id)); }

std::string class_global_data::make_url(std::string pattern, url_fill fill) {
    const bool secrets = fill != url_fill::all_but_secrets, others = fill != url_fill::secrets_only;
    struct value {
        const char* key;
        bool secret;
        std::string (*of)(class_global_data&);
    };
    static const value values[] = {
        {"{KINDID}", false, [](auto& store) { return std::to_string(store.game_id); }},
        {"{AREAID}", false, [](auto& store) { return std::to_string(store.area_id); }},
        {"{CHANNELID}", false, [](auto& store) { return std::to_string(store.channel_id); }},
        {"{KEYWORD}", false, [](auto& store) { return store.keyword; }},
        {"{VERSION}", false, [](auto& store) { return std::to_string(store.version); }},
        {"{MAC}", true, [](auto& store) { return store.get_client_serial(); }},
        {"{USERID}", false, [](auto& store) { return std::to_string(store.user_data.user_id); }},
        {"{ACCOUNTS}", false, [](auto& store) { return store.user_data.accounts; }},
        {"{PASSWORD}", true, [](auto& store) { return store.user_data.password; }},
        {"{PASSWORDMD5}", true, [](auto& store) { return store.user_data.password_md5; }},
        {"{SESSION}", true, [](auto& store) { return store.user_data.session; }},
        {"{PACKAGE}", false, [](auto& store) { return store.package_name; }},
    };
    for (const auto& [key, secret, of] : values) {
        if (secret ? secrets : others) pattern = class_tools::string_replace_key(std::move(pattern), key, of(*this));
    }
    return pattern;
}

std::string class_global_data::get_manualpay_address(url_fill fill) { return make_url(manualpay_address, fill); }

std::string class_global_data::get_feedback_address(url_fill fill) {
    if (!feedback_address.empty()) return make_url(feedback_address, fill);
    // The entry service's SQL may name any address here, so its secrets go to the operator's hosts alone.
    const auto fallback = get_config_value("customer_url");
    const auto address = make_url(fallback, fill);
    return is_operator_address(address) ? address : make_url(fallback, url_fill::all_but_secrets);
}

bool class_global_data::is_operator_address(const std::string& url) {
    const auto target = web_origin(url);
    if (!target) return false;
    const auto leads_there = [&](const std::string& address) {
        const auto origin = web_origin(make_url(address, url_fill::all_but_secrets));
        return origin && origin->host == target->host && origin->port == target->port;
    };
    // A host alone, as operator.json and config.xml name them, serves on the scheme's own port.
    const auto is_host = [&](const std::string& host) {
        return !host.empty() && (leads_there("http://" + host + "/") || leads_there("https://" + host + "/"));
    };
    std::vector<std::string> addresses = {update_address,      update_address_v40, assess_address,   share_address,
                                          webpay_address,      manualpay_address,  feedback_address, private_share_url,
                                          serverterms_address, share_url};
    for (const auto& entry : url_table) addresses.push_back(entry.address);
    const auto& settings = get_operator_settings();
    std::vector<std::string> hosts = {settings.demo_host, settings.test_host, settings.entry_host,
                                      settings.statistics_host};
    // The login servers' lists, one host after the other.
    for (const auto& list : {settings.login_hosts, lobby_address}) {
        for (std::size_t start = 0; start <= list.size();) {
            const auto end = std::min(list.find('|', start), list.size());
            hosts.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    return std::ranges::any_of(addresses, leads_there) || std::ranges::any_of(hosts, is_host);
}

bool class_global_data::is_game_service(const std::string& url) {
    const auto origin = web_origin(url);
    const auto path = web_path(url);
    if (!origin || !path) return false;
    return std::ranges::any_of(get_operator_settings().game_services, [&](const std::string& service) {
        const auto own_path = web_path(service);
        if (web_origin(service) != origin || !own_path) return false;
        if (own_path->ends_with('/')) return path->starts_with(*own_path);
        return *path == *own_path || path->starts_with(*own_path + "/");
    });
}

std::string class_global_data::get_serverterms_address() {
    return serverterms_address.empty() ? get_config_value("serverterms_url") : serverterms_address;
}

void class_global_data::request_user_data() {
    // A reply that arrives after a change of account is about somebody else's money.
    const auto on_reply = [user_id = user_data.user_id, reading = money_readings.send()](const HttpResponse& response) {
        auto* store = get_share_global_data();
        if (store->user_data.user_id == user_id) store->on_http_user_data(response, reading);
    };
    HttpClient::instance().send({.url = make_url(url_id::user_data), .on_reply = on_reply});
}

// The reply is read into a copy: half of one must never reach the store.
void class_global_data::on_http_user_data(const HttpResponse& response, request_purpose::number reading) {
    const auto reply = open_envelope(json_value::parse(response.body));
    if (!response.succeeded || !reply.ok() || !reply.data.is_object() || money_readings.is_overtaken(reading)) return;
    player_data reloaded = *this;
    if (!read_strictly(reply.data, [&](const json_value& data) { read_money(data, reloaded); })) return;
    money_readings.apply(reading);
    static_cast<player_data&>(*this) = std::move(reloaded);
    update_user_data();
}

}  // namespace hall
