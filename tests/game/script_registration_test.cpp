// Installed packages call these names, so the set is a contract.
#include <gmock/gmock.h>

#include <iterator>
#include <set>
#include <sstream>

#include "core/tools/tools.h"
#include "engine/script/script_engine.h"
#include "support/panel_fixture.h"
#include "support/script_checks.h"

namespace test {
namespace {

// Names are split at whitespace, so the line breaks carry no meaning. A new name needs three
// matching edits: this list, the count in the test below and an entry in docs/scripting.md.
constexpr char contract[] = R"(
    send_data send_ready_data send_user_chat send_user_report stand_up sit_down re_sit_down re_enter_game leave_game
    close_game is_look_mode is_allow_look switch_to_chair_id switch_to_view_id pause_message restore_message
    get_self_chair_id get_self_user_data get_user_data get_user_data_by_user_id get_game_data get_room_data
    get_game_status set_game_status show_hinting show_loading show_change_phone show_message_box show_setting
    show_shop show_simple_shop show_bugle_send show_gold_rain show_game_chat init_game_chat init_game_chat_style
    show_game_report init_game_report_style show_game_user_info init_game_user_info_style init_chat_play
    play_user_chat set_chat_play_zorder set_bugle_custom get_pay_callback_type get_string_count string_md5 file_md5
    gbk_to_utf8 utf8_to_gbk get_current_time get_udid get_cache_path get_document_path string_replace_key
    string_replace_key_with_integer get_device_name get_phone_number get_wifi_status get_curr_battery
    get_install_status open_url run_url share_wechat share_private_wechat show_sysmessage_box get_kind_id get_area_id
    get_channel_id get_package_id get_version is_full_version is_checking_version is_newest_version is_visitor_account
    get_keyword get_update_address get_assess_address get_share_address get_webpay_address get_manualpay_address
    get_feedback_address get_level_data get_music_volume set_music_volume get_self_global_user_data get_effects_volume
    set_effects_volume get_config_value set_config_value set_self_gold get_self_gold set_self_ingot get_self_ingot
    set_self_charm get_self_charm get_prop_data_by_id get_prop_count_by_id set_prop_count_by_id get_status_data_by_id
    get_status_time_by_id set_status_time_by_id get_prop_status make_url execute_sql G_update_user_data
    G_request_user_data http_request_get http_request_post_repair get_global_zorder open_uipay get_module_mask
    get_pay_mask set_activity_btn_show show_vip get_bool_shake get_bool_hide_talk get_bool_down_head show_game_grade
    copy_to_pasteboard read_from_pasteboard set_game_redpacket_info start_mini_guess get_mini_guess_type on_do_task
    show_gift_shop write_online_logs show_friend_system
)";

// Reads word by word up to the default-constructed iterator, which marks the end. Being a set, the
// result drops duplicates, and blank text gives an empty set.
std::set<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

// Walks the Lua global table and keeps functions only, so tables and plain values registered there
// go unchecked. The walk has no fixed order, which the returned set makes irrelevant. The helper
// variable is a string and so does not list itself.
std::set<std::string> global_functions() {
    run_lua(R"(names = ""
               for name, value in pairs(_G) do
                   if type(value) == "function" then names = names .. " " .. name end
               end)");
    return words(lua_values("names"));
}

using ScriptRegistration = PanelFixture;

TEST_F(ScriptRegistration, TheHallAddsExactlyItsDocumentedFunctionsToTheEngine) {
    // The bare engine has to be measured first: its functions are the baseline that is subtracted
    // from what the hall's own reset leaves behind.
    engine::ScriptEngine::instance().reset();
    const auto of_the_engine = global_functions();
    hall::class_tools::reset_script_engine();
    auto added = global_functions();
    // This compares names only. A hall function that took over the name of an engine function
    // would be removed here too, and then be reported as not registered.
    for (const auto& name : of_the_engine) added.erase(name);

    const auto promised = words(contract);
    // Catches a name listed twice, since the set would then hold fewer entries than the list has
    // words.
    ASSERT_EQ(promised.size(), 128u);
    const auto reference = read_file(source_path("docs/scripting.md"));
    for (const auto& name : promised) {
        // Erasing does two jobs: it returns 0 for a promised name that is absent, and it leaves in
        // the set just the names nobody promised.
        EXPECT_EQ(added.erase(name), 1u) << name << " is not registered";
        // The opening backtick and the bracket make the match exact: get_user_data is not
        // satisfied by an entry for get_user_data_by_user_id.
        EXPECT_NE(reference.find('`' + name + '('), std::string::npos) << name << " is not documented";
    }
    // What is left was registered without being in the contract.
    EXPECT_THAT(added, testing::IsEmpty());
}

}  // namespace
}  // namespace test
