// Script functions that read and write the store.
#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "game/script/script_functions.h"

namespace hall {

namespace {

using std::string;

class_global_data& store() { return *get_share_global_data(); }

// A script's requests get them only on their way to the operator.
constexpr auto secrets_left = class_global_data::url_fill::all_but_secrets;

// No credential belongs here.
string get_self_global_user_data() {
    const auto& user = store().user_data;
    return json_value::object({{"user_id", user.user_id},
                               {"account", user.accounts},
                               {"nickname", user.nickname},
                               {"right", user.user_right},
                               {"gold", user.gold},
                               {"ingot", user.ingot},
                               {"charm", user.charm},
                               {"vipid", user.vipid},
                               {"logon_count", user.logon_count},
                               {"pay_count", user.pay_count},
                               {"exp", user.exp},
                               {"face_id", user.face_id},
                               {"face_sex", user.face_sex},
                               {"phone", user.phone}})
        .styled();
}

string get_level_data(int gold) {
    const auto level = class_global_data::get_level_data(gold);
    return json_value::object(
               {{"level", level.level}, {"level_name", level.level_name}, {"next_level_gold", level.next_level_gold}})
        .styled();
}

string get_prop_data_by_id(int id) {
    struct_prop_data prop;
    if (!store().get_prop_data_by_id(id, prop)) return {};
    return json_value::object({{"id", prop.id},
                               {"type", prop.type},
                               {"name", prop.name},
                               {"caption", prop.desc},
                               {"can_sale", prop.sale},
                               {"can_use", prop.use}})
        .styled();
}

string get_status_data_by_id(int id) {
    struct_status_data status;
    if (!store().get_status_data_by_id(id, status)) return {};
    return json_value::object({{"id", status.id}, {"name", status.name}, {"caption", status.desc}}).styled();
}

const NativeFunction functions[] = {
    {"get_kind_id", [] { return store().get_kind_id(); }},
    {"get_area_id", [] { return store().get_area_id(); }},
    {"get_channel_id", [] { return store().get_channel_id(); }},
    {"get_package_id", [] { return store().get_package_id(); }},
    {"get_version", [] { return store().get_version(); }},
    {"is_full_version", [] { return store().is_full_version(); }},
    {"is_checking_version", [] { return store().is_checking_version(); }},
    {"is_newest_version", [] { return store().is_newest_version(); }},
    {"is_visitor_account", [] { return store().is_visitor_account(); }},
    {"get_keyword", [] { return store().get_keyword(); }},

    {"get_update_address", [] { return store().get_update_address(); }},
    {"get_assess_address", [] { return store().get_assess_address(); }},
    {"get_share_address", [] { return store().get_share_address(); }},
    {"get_webpay_address", [] { return store().get_webpay_address(); }},
    {"get_manualpay_address", [] { return store().get_manualpay_address(secrets_left); }},
    {"get_feedback_address", [] { return store().get_feedback_address(secrets_left); }},

    {"get_music_volume", [] { return store().get_music_volume(); }},
    {"get_effects_volume", [] { return store().get_effects_volume(); }},
    {"get_bool_shake", [] { return store().get_bool_shake(); }},
    {"get_bool_hide_talk", [] { return store().get_bool_hide_talk(); }},
    {"get_bool_down_head", [] { return store().get_bool_down_head(); }},
    {"set_music_volume", [](float volume) { store().set_music_volume(volume); }},
    {"set_effects_volume", [](float volume) { store().set_effects_volume(volume); }},
    {"get_config_value",
     [](const string& key, const string& fallback) {
         return store().get_config_value(script_config_key(key), fallback);
     }},
    {"set_config_value",
     [](const string& key, const string& value) {
         if (!key.empty()) store().set_config_value(script_config_key(key), value);
     }},

    {"get_self_global_user_data", get_self_global_user_data},
    {"get_level_data", get_level_data},
    {"get_self_gold", [] { return store().get_self_gold(); }},
    {"get_self_ingot", [] { return store().get_self_ingot(); }},
    {"get_self_charm", [] { return store().get_self_charm(); }},
    {"set_self_gold", [](int amount) { store().set_self_gold(amount); }},
    {"set_self_ingot", [](int amount) { store().set_self_ingot(amount); }},
    {"set_self_charm", [](int amount) { store().set_self_charm(amount); }},
    {"G_update_user_data", [] { store().update_user_data(); }},
    {"G_request_user_data", [] { store().request_user_data(); }},

    {"get_prop_data_by_id", get_prop_data_by_id},
    {"get_prop_count_by_id", [](int id) { return store().get_prop_count_by_id(id); }},
    {"set_prop_count_by_id", [](int id, int count) { store().set_prop_count_by_id(id, count); }},
    {"get_status_data_by_id", get_status_data_by_id},
    {"get_status_time_by_id", [](int id) { return store().get_status_time_by_id(id); }},
    {"set_status_time_by_id", [](int id, int time) { store().set_status_time_by_id(id, time); }},
    {"get_prop_status", [](int id) { return store().get_prop_status(id); }},

    {"get_module_mask", [] { return store().module_mask; }},
    {"get_pay_mask", [] { return store().pay_mask; }},
    {"get_global_zorder", [] { return store().get_global_zorder(); }},
};

}  // namespace

script_functions data_functions() { return functions; }

std::string script_config_key(const std::string& key) { return "script:" + key; }

}  // namespace hall
