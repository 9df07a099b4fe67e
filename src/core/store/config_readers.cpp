#include "core/store/config_readers.h"

#include <algorithm>

#include "core/store/global_data.h"
#include "core/store/lookup.h"
#include "core/tools/json.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/io/file_utils.h"

namespace hall {

namespace {

using json = const json_value&;

// Each entry of an archive's list becomes a record, and many of them a widget.
constexpr std::size_t most_entries = 1000;

json_value::bounded entries(json list) { return list.first(most_entries, "配置文件的列表"); }

constexpr int gold_per_ingot = 1000;

// The texts are some hundreds of kilobytes.
constexpr std::uint64_t largest_text = 16 << 20;

// Not valid() when the archive is missing, bad or past the bounds. One past the bounds is also logged and removed, so
// that the next check asks for it again, and `within` becomes false.
json_value read_archive(const char* archive, const std::string& entry, bool& within) {
    const auto path = class_tools::get_document_path() + archive;
    const auto size = zip_entry_size(path, entry);
    if (!size) return json_value::parse("");
    const auto text = *size <= largest_text ? read_zip_entry(path, entry, largest_text) : std::nullopt;
    if (*size > largest_text || (text && !json_value::fits(*text))) {
        log_info("配置文件(%s)超出限制(%llu字节)，已删除", archive, static_cast<unsigned long long>(*size));
        std::remove(path.c_str());
        within = false;
        return json_value::parse("");
    }
    return json_value::parse(text.value_or(""));
}

template <class Read>
auto list_of(json array, Read read) {
    std::vector<std::invoke_result_t<Read, json>> list;
    for (json element : entries(array)) list.push_back(std::invoke(read, element));
    return list;
}

void add_messages(json array, std::map<int, std::string>& messages) {
    for (json message : entries(array)) messages[message["id"].i32()] = message["text"].gbk();
}

std::string with_quotes(std::string text) { return class_tools::string_replace_key(std::move(text), "&quot;", "\""); }

// The common archive's records.

// The last entry that is meant for every hall or for this one.
int package_for(json array, int game_id, int package_id) {
    for (json entry : entries(array)) {
        if (entry["id"].i32() == 0 || entry["id"].i32() == game_id) package_id = entry["game"].i32();
    }
    return package_id;
}

int flag_mask(json flag) {
    const int bit = flag["id"].i32() & 0xFF;
    return bit < 32 ? 1 << bit : 0;
}

struct_common_flag common_flag_of(json flag) { return {flag_mask(flag), flag["flag1"].gbk()}; }

struct_user_flag game_flag_of(json flag) {
    return {flag_mask(flag), flag["flag1"].gbk(), flag["flag2"].gbk(), flag["flag3"].gbk(), flag["flag4"].gbk()};
}

struct_version_data version_of(json entry) {
    return {entry["id"].i32(), entry["version"].i32(), entry["desc"].gbk(), entry["script"].boolean(),
            entry["name"].gbk()};
}

struct_pushservices_data push_service_of(json entry) { return {entry["address"].str(), entry["port"].i32()}; }

struct_prop_data prop_of(json prop) {
    return {prop["id"].i32(),   prop["type"].i32(),     prop["name"].gbk(),
            prop["desc"].gbk(), prop["sale"].boolean(), prop["use"].boolean()};
}

// The common archive's texts are GBK; those of a hall's own prop shop are UTF-8 already.
std::vector<struct_prop_product> prop_shop_of(json array, bool in_gbk) {
    return list_of(array, [in_gbk](json item) {
        const auto text = [&](const char* name) { return class_tools::gbk2utf(item[name].str(), in_gbk); };
        return struct_prop_product{item["id"].i32(),   text("fund_desc"),     text("prop_name"),
                                   item["logo"].i32(), item["price"].i32(),   item["prop_count"].i32(),
                                   text("fund_name"),  item["pay_type"].i32()};
    });
}

struct_http_address address_of(json entry) {
    return {entry["id"].i32(), entry["name"].str(), with_quotes(entry["address"].str())};
}

struct_status_data status_of(json status) {
    return {status["id"].i32(), status["name"].gbk(), status["desc"].gbk(), status["show"].boolean()};
}

struct_vip_data vip_level_of(json vip) {
    return {.id = vip["id"].i32(),
            .name = vip["name"].gbk(),
            .gold = vip["gold"].i32(),
            .award = vip["award"].i32(),
            .sign = vip["sign"].boolean(),
            .head = vip["head"].boolean(),
            .day = vip["day"].i32(),
            .price = vip["price"].i32(),
            .prop = list_of(vip["prop"], [](json prop) { return std::pair(prop["id"].i32(), prop["count"].i32()); })};
}

// The hall archive's records.

void read_share_texts(json array, std::string& title, std::vector<std::string>& texts) {
    texts = list_of(array, [](json entry) { return entry["text"].gbk(); });
    if (texts.empty()) return;
    title = texts.front();
    texts.erase(texts.begin());
}

struct_game_item group_of(json group) { return {group["id"].i32(), list_of(group["list"], &json_value::i32)}; }

struct_share_wechat share_of(json share) { return {share["id"].i32(), share["type"].i32(), share["version"].i32()}; }

struct_product_data product_of(json entry, int kind) {
    struct_product_data product{.id = entry["id"].str(),
                                .name = entry["name"].gbk(),
                                .desc = entry["desc"].gbk(),
                                .kind = kind,
                                .price = entry["price"].i32(),
                                .icon = entry["icon"].i32(),
                                .type = entry["type"].i32()};
    if (kind == product_kind::first_recharge) return product;
    if (kind == product_kind::gold) product.gold = entry["gold"].i32();
    if (kind == product_kind::beans) {
        product.beans = entry["beans"].i32();
    } else {
        product.ingot = entry.has("ingot") ? entry["ingot"].i32() : product.gold / gold_per_ingot;
    }
    // An extra of nothing or less is no extra, and gets no badge.
    for (json discount : entries(entry["discount"])) {
        if (const auto per = discount["per"].count(); per > 0) product.discount[discount["id"].u32()] = per;
    }
    return product;
}

std::vector<struct_product_data> products_of(json section) {
    constexpr std::pair<const char*, int> lists[] = {{"products", product_kind::gold},
                                                     {"products_ingot", product_kind::ingot},
                                                     {"products_beans", product_kind::beans},
                                                     {"first_produces", product_kind::first_recharge}};
    std::vector<struct_product_data> products;
    for (const auto& [name, kind] : lists) {
        for (json entry : entries(section[name])) products.push_back(product_of(entry, kind));
    }
    return products;
}

struct_commend_data commend_of(json app) {
    return {app["keyword"].str(),     app["logo"].str(),         app["title"].gbk(),
            app["description"].gbk(), app["executionurl"].str(), app["downloadurl"].str()};
}

// The most specific section for this build, or null.
json_value section_for(json sections, const packaged_config& build) {
    const auto area = std::to_string(build.area_id);
    const auto channel = area + "_" + std::to_string(build.channel_id);
    const auto package = channel + "_" + std::to_string(build.package_id);
    if (build.package_id != 0 && sections.has(package)) return sections[package];
    return sections[sections.has(channel) ? channel : area];
}

void read_section(json section, config_tables& tables) {
    if (section.has("game")) tables.game_items = list_of(section["game"], group_of);
    tables.update_address = section["updateurl"].str();
    tables.update_address_v40 = section["updateurl_v40"].str();
    tables.assess_address = section["assessurl"].str();
    tables.share_address = section["shareurl"].str();
    tables.webpay_address = section["webpayurl"].str();
    tables.serverterms_address = section["servertermsurl"].str();
    tables.update_hint = section["updatehint"].gbk();
    tables.products = products_of(section);
    if (section.has("prop_shop")) tables.prop_shop = prop_shop_of(section["prop_shop"], false);
    tables.commends = list_of(section["commend"], commend_of);
    tables.private_messages.clear();
    add_messages(section["message"], tables.private_messages);
}

// The game list's records.

void read_games(json array, class_global_data& store) {
    store.games.clear();
    for (json game : entries(array)) {
        const int id = game["id"].i32();
        const auto lists_it = [id](const struct_game_item& group) { return std::ranges::count(group.list, id) > 0; };
        if (std::ranges::none_of(store.game_items, lists_it)) continue;
        const auto text = [&](const char* name) {
            return value_at(store.config_extras, std::to_string(id), game[name].gbk());
        };
        store.games.push_back({id, text("name"), text("desc")});
    }
}

struct_room_data room_of(json room) {
    auto rule = room["rule"].gbk();
    std::erase_if(rule, [](char letter) { return letter == '\n' || letter == '\r'; });
    return {.id = room["id"].i32(),
            .room_id = room["roomid"].i32(),
            .room_name = room["name"].str(),
            .address = room["address"].str(),
            .port = room["port"].i32(),
            .game_id = room["gameid"].i32(),
            .room_mode = room["mode"].i32(),
            .room_kind = room["type"].i32(),
            .limit_mask = room["limit"].i32(),
            .min_gold = room["mingold"].i32(),
            .max_gold = room["maxgold"].i32(),
            .rule = with_quotes(rule),
            .game_genre = room["type"].i32(),
            .table_count = room["tablecount"].i32(),
            .chair_count = room["chaircount"].i32()};
}

void read_rooms(json array, config_tables& tables) {
    tables.rooms.clear();
    struct_game_data game;
    struct_room_data twin;
    for (auto& room : list_of(array, room_of)) {
        if (tables.get_game_data(game, room.game_id) && !tables.get_room_data(twin, room.game_id, room.room_id)) {
            tables.rooms.push_back(std::move(room));
        }
    }
}

struct_private_items option_of(json option) {
    return {option["id"].i32(),   option["kind"].i32(),  option["prop"].i32(),
            option["desc"].gbk(), option["count"].i32(), option["kindcount"].i32()};
}

struct_private_main_items option_group_of(json group) {
    return {group["kind"].i32(), group["name"].gbk(), group["desc"].gbk(), list_of(group["items"], option_of)};
}

struct_private_room private_room_of(json room) {
    return {room["id"].i32(), room["expire"].i32(), room["name"].gbk(), list_of(room["items"], option_group_of)};
}

struct_packet_item packet_item_of(json entry, int id) {
    struct_packet_item item{.id = id,
                            .kind = entry["kind"].i32(),
                            .limit = entry["limit"].i32(),
                            .base = entry["base"].i32(),
                            .tax = entry["tax"].i32(),
                            .count = entry["count"].i32(),
                            .name = entry["name"].gbk(),
                            .desc = entry["desc"].gbk(),
                            .base_desc = entry["base_desc"].gbk(),
                            .tax_desc = entry["tax_desc"].gbk()};
    for (int at = 0; at < item.count && at < std::ssize(item.red); ++at) item.red[at] = entry["red"][at].i32();
    return item;
}

struct_red_packet red_packet_of(json group) {
    const int id = group["id"].i32();
    return {id, group["expire"].i32(), group["name"].gbk(),
            list_of(group["items"], [id](json entry) { return packet_item_of(entry, id); })};
}

}  // namespace

bool read_common_json_data() {
    bool within = true;
    const auto file = read_archive("0.zip", "1.json", within);
    if (!file.valid()) return within;
    auto& store = *get_share_global_data();
    store.common_messages.clear();
    add_messages(file["message_v40"], store.common_messages);
    add_messages(file["message_v50"], store.common_messages);
    store.message_golds.clear();
    for (json entry : entries(file["message_gold"])) store.message_golds[entry["id"].i32()] = entry["gold"].i32();
    store.pay_percent = list_of(file["pay_percent"], &json_value::i32);
    store.game_versions.clear();
    for (json entry : entries(file["game_version"])) store.game_versions[entry["id"].i32()] = version_of(entry);
    store.activity_game = package_for(file["activity_game"], store.game_id, 0);
    store.notice_game = package_for(file["notice_game"], store.game_id, package::notice);
    store.common_flags = list_of(file["common_flag"], common_flag_of);
    store.game_flags = list_of(file["game_flag"], game_flag_of);
    store.resource_version = file["resource_version"].i32();
    store.manualpay_address = file["manualpayurl"].str();
    store.feedback_address = file["feedbackurl"].str();
    store.private_share_url = file["private_shareurl"].str();
    store.push_services = list_of(file["pushservices"], push_service_of);
    store.props = list_of(file["prop_data"], prop_of);
    store.prop_shop = prop_shop_of(file["prop_shop"], true);
    store.url_table = list_of(file["http_address"], address_of);
    store.statuses = list_of(file["status_data"], status_of);
    store.vip_levels = list_of(file["vip_data"], vip_level_of);
    if (file.has("wechat_register_des")) store.wechat_register_des = file["wechat_register_des"].gbk();
    return true;
}

bool read_game_json_data() {
    auto& store = *get_share_global_data();
    bool within = true;
    const auto file = read_archive("1.zip", format("%d.json", store.get_kind_id()), within);
    if (!file.valid()) return within;
    add_messages(file["message_v50"], store.common_messages);
    read_share_texts(file["wechat_daily"], store.wechat_daily_title, store.wechat_daily_texts);
    read_share_texts(file["wechat_beans"], store.wechat_beans_title, store.wechat_beans_texts);
    store.game_items = list_of(file["game"], group_of);
    store.share_url = file["share_v5.0"]["url"].str();
    store.share_wechats = list_of(file["share_v5.0"]["type_ver"], share_of);
    store.relief_gold = file["relief_gold"].i32();
    store.relief_beans = file["relief_beans"].i32();
    store.relief_game = list_of(file["relief_game"], &json_value::i32);
    const auto section = section_for(file[store.keyword], store);
    if (!section.is_null()) read_section(section, store);
    return true;
}

void read_game_items(const json_value& groups) { get_share_global_data()->game_items = list_of(groups, group_of); }

bool read_gamelist_json_data() {
    bool within = true;
    const auto file = read_archive("2.zip", "gamelist.json", within);
    if (!file.valid()) return within;
    auto& store = *get_share_global_data();
    read_games(file["game"], store);
    read_rooms(file["room"], store);
    store.routes = list_of(file["route"], &json_value::str);
    store.private_rooms = list_of(file["friend"], private_room_of);
    store.red_packets = list_of(file["red_packet"], red_packet_of);
    return true;
}

}  // namespace hall
