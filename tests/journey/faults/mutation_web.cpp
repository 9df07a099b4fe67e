// The replies of the web services, each with the panel up that asked for it.
#include "account/forms/ui_change_password.h"
#include "account/guide/global_thread.h"
#include "account/rewards/ui_redpacket_hint.h"
#include "core/store/global_data.h"
#include "journey/faults/mutation_cases.h"
#include "sandbox/base/tools.h"
#include "sandbox/ledger/friends.h"
#include "shop/pay/apple_payment_helper.h"
#include "support/web_failures.h"

namespace test {
namespace {

using namespace hall;
using namespace url_id;

Kinds urls(std::initializer_list<int> ids) {
    Kinds kinds;
    for (const int id : ids) kinds.push_back(url_kind(id));
    return kinds;
}

void from_lobby(MutationStage& stage, std::initializer_list<const char*> things, const char* account = "ann") {
    ASSERT_TRUE(stage.enters_lobby(account));
    taps(stage, things);
}

// A channel's logon would hide the account's forms.
void without_channel(MutationStage& stage) {
    stage.sandbox.configure([](Configuration& config) { config.logon_mask &= ~logon_bit::channel; });
}

// Every box that stands beside this icon.
void fills(MutationStage& stage, const std::string& icon, const std::string& text) {
    ASSERT_TRUE(stage.player.waits_for(icon));
    stage.player.waits(0.3);
    for (const auto* node : stage.player.find_all(icon)) {
        stage.player.tap_at(node->getParent()->getWorldBounds().centre());
        stage.player.type(text);
    }
}

void in_exchange(MutationStage& stage) {
    from_lobby(stage, {"scene_room_new/btn_exchange.png", "50奖券", "btn_type_2.png"});
}

void in_red_packet_exchange(MutationStage& stage) {
    from_lobby(stage, {"scene_room_new/btn_exchange.png", "btn_ex_beans_1.png", "10元红包", "确定"});
}

void in_exchange_history(MutationStage& stage) {
    for (const int state : {0, 1, 2}) {
        stage.sandbox.ledger().execute("insert into exchanges values(?, 0, '10元话费', ?, ?, ?)",
                                       {ann_id, std::to_string(1000 + state), state, sandbox::now()});
    }
    from_lobby(stage, {"scene_room_new/btn_exchange.png", "btn_ex_record_1.png"});
}

void in_bank(MutationStage& stage) {
    from_lobby(stage, {"scene_room_new/btn_bank.png"});
    ASSERT_TRUE(waits_for_web(stage.player));
    taps(stage, {"ui_bank/btn_add.png", "btn_bank_save.png"});
}

void in_shop(MutationStage& stage) {
    from_lobby(stage, {"scene_room_new/btn_shop.png", "btn_title_prop_1.png", "金币袋", "btn_type_1.png"});
}

void in_vip_shop(MutationStage& stage) { from_lobby(stage, {"scene_room_new/vip0.png", "60元宝", "立即开通"}); }

void paying(MutationStage& stage) {
    // The sandbox sells nothing through Apple.
    const auto address = stage.sandbox.web_url() + "/receipt";
    from_lobby(stage, {"scene_room_new/btn_shop.png", "12万金币", "btn_true.png"});
    ASSERT_TRUE(waits_for_web(stage.player));
    const sandbox::Transaction transaction(stage.sandbox.ledger());
    stage.sandbox.web().add(receipt_check, "/receipt", [](const auto&) { return sandbox::ok(); });
    for (const int id : {receipt_check, receipt_check_order}) stage.store().url_table.push_back({id, "", address});
    class_apple_payment_helper::request_get_gold("receipt", "1");
}

void in_prop_bag(MutationStage& stage) {
    constexpr int gold_bag = 1003;
    stage.sandbox.ledger().add(ann_id, gold_bag, 2);
    stage.sandbox.ledger().extend_status(ann_id, fund_id::vip_gold, 30);
    from_lobby(stage,
               {"scene_room_new/btn_head.png", "btn_my_right_1.png", "btn_my_prop_1.png", "金币袋", "btn_type_3.png"});
}

void sending_a_bugle(MutationStage& stage) {
    from_lobby(stage, {"bugle_pen.png"});
    stage.player.type("请输入需要发送的内容", "三缺一");
    taps(stage, {"btn/btn_send.png"});
}

void in_profile(MutationStage& stage) {
    without_channel(stage);
    stage.sandbox.ledger().extend_status(bob_id, fund_id::vip_gold, 30);
    from_lobby(stage, {"scene_room_new/btn_head.png", "btn_bind_wechat_1.png"}, "bob");
    stage.host.answer(answer_kind::wechat_login, 0,
                      stage.sandbox.identities().issue_token(sandbox::Identity::wechat, "w"));
    ASSERT_TRUE(stage.has_samples_of(urls({bind_wechat})));
    taps(stage, {"change_head_back.png"});
    const auto head = stage.sandbox.writable() + "chosen.png";
    ASSERT_TRUE((Image{240, 240, std::vector<std::uint32_t>(std::size_t{240} * 240, 0xff2080c0)}.save(head)));
    stage.host.answer_custom_image(read_file(head));
    ASSERT_TRUE(stage.has_samples_of(urls({head_confirm})));
    taps(stage, {"btn_alter.png"});
    fills(stage, "img_edit.png", "卡罗尔");
    taps(stage, {"btn_save.png", "修改"});
}

void in_real_name_form(MutationStage& stage) {
    from_lobby(stage, {"scene_room_new/btn_head.png", "btn_smrz.png"});
    fills(stage, "user_imge.png", "王小安");
    fills(stage, "idcard_image.png", "11010119900101123X");
    taps(stage, {"btn_msyz.png"});
}

void binding_a_phone(MutationStage& stage) {
    const std::string phone = "13900000002";
    from_lobby(stage, {"scene_room_new/btn_head.png", "btn_bind_phone_1.png"}, "bob");
    fills(stage, "phone_mask.png", phone);
    taps(stage, {"btn_get_code1.png"});
    ASSERT_TRUE(waits_for_web(stage.player));
    fills(stage, "write_mask.png", stage.sandbox.identities().phone_code(phone));
    taps(stage, {"btn_quick_verify.png"});
}

void in_password_form(MutationStage& stage) {
    without_channel(stage);
    from_lobby(stage, {"scene_room_new/btn_head.png", "btn_change_password.png"});
    fills(stage, "pwd_mask.png", "second45");
    taps(stage, {"btn_quick_modify.png"});
    ASSERT_TRUE(stage.player.waits_until_gone("pwd_mask.png"));
    UIChangePassword::ShowResetPassword(ann_id, sandbox::ann_phone,
                                        stage.sandbox.identities().issue_phone_code(sandbox::ann_phone));
    fills(stage, "pwd_mask.png", "third678");
    taps(stage, {"btn_quick_modify.png"});
}

void upgrading_a_guest(MutationStage& stage) {
    without_channel(stage);
    taps(stage, {"btn_tourist.png", "scene_room_new/btn_head.png", "btn_alter_account.png"});
    fills(stage, "user_mask.png", "carol");
    fills(stage, "pwd_mask.png", "first123");
    taps(stage, {"btn_quick_modify.png"});
}

void among_friends(MutationStage& stage, std::initializer_list<const char*> things) {
    from_lobby(stage, {"dh_dt_xiaodonghua.ExportJson"});
    taps(stage, things);
}

void asked_for_friendship(MutationStage& stage) {
    sandbox::Friends(stage.sandbox.ledger()).apply(bob_id, ann_id, "加个好友");
    from_lobby(stage, {});
}

void in_tasks(MutationStage& stage) {
    stage.store().set_config_int("reqtask", 1);
    from_lobby(stage, {"scene_room_new/btn_task.png", "zhezhao.png", "taskday/btn_award.png"});
}

void in_reward_centre(MutationStage& stage) {
    stage.sandbox.configure([](Configuration& config) {
        config.module_mask &= ~(module_bit::sign_in | module_bit::first_shop | module_bit::bind_wechat);
    });
    stage.sandbox.ledger().extend_status(ann_id, fund_id::vip_silver, 30);
    from_lobby(stage, {"scene_room_new/btn_day_task.png", "btn_item_19.png", "btn_item_15.png"});
    stage.host.answer(answer_kind::wechat_share, 0);
    ASSERT_TRUE(waits_for_web(stage.player));
    taps(stage, {"btn_item_19.png"});
}

void short_of_beans(MutationStage& stage) {
    from_lobby(stage, {});
    UIRedpacketHint::ShowRedpacketHint();
    taps(stage, {"ui_redpacket_hint/btn_share.png"});
    stage.host.answer(answer_kind::wechat_share, 0);
    get_share_global_thread()->on_share_callback_beans(0, "");
}

// The sandbox's own reply holds no statement.
void at_start(MutationStage& stage) {
    stage.sandbox.configure([&stage](Configuration& config) {
        config.entry_statements = {TestSandbox::login_port_statement(stage.sandbox.port(Service::login)),
                                   "attach '" + stage.sandbox.data() + "../" + Mutator::escapee + "' as outside"};
    });
    ASSERT_TRUE(stage.player.waits_for("btn_tourist.png"));
}

}  // namespace

std::vector<MutationCase> web_cases() {
    return {
        {"EntryService", 2000, {"/mobile/entry.php"}, at_start},
        {"Exchange", 4000, urls({exchange_list, url_id::exchange, user_data}), in_exchange},
        {"RedPacketExchange", 4000, urls({red_packet_exchange_list, red_packet_exchange, user_data}),
         in_red_packet_exchange},
        {"ExchangeHistory", 4000, urls({exchange_records}), in_exchange_history},
        {"Bank", 4000, urls({bank_ranking, bank_transfer}), in_bank},
        {"PropShop", 2000, urls({prop_exchange, user_data}), in_shop},
        {"VipShop", 2000, urls({buy_vip, user_data}), in_vip_shop},
        {"Payment", 2000, urls({payment_order, receipt_check}), paying},
        {"PropBag", 2000, urls({use_prop, user_data}), in_prop_bag},
        {"Bugle", 1000, urls({use_prop}), sending_a_bugle},
        {"Profile", 4000, urls({bind_wechat, upload, head_confirm, nickname_change, user_data}), in_profile},
        {"RealName", 1000, urls({real_name}), in_real_name_form},
        {"Phone", 2000, urls({phone_code, bind_phone}), binding_a_phone},
        {"Password", 2000, urls({password_change, password_reset}), in_password_form},
        {"GuestUpgrade", 1000, urls({account_change}), upgrading_a_guest},
        {"FriendChat", 4000, urls({friend_messages}), [](auto& stage) { among_friends(stage, {"小雨"}); }},
        {"FriendList", 2000, urls({friend_list}), [](auto& stage) { among_friends(stage, {"btn_list_1.png"}); }},
        {"Recommendations", 2000, urls({friend_recommendations}),
         [](auto& stage) { among_friends(stage, {"btn_recommend_1.png"}); }},
        {"Applications", 1000, urls({friend_applications}), asked_for_friendship},
        {"Tasks", 4000, urls({task_list, task_award}), in_tasks},
        {"RewardCentre", 3000, urls({vip_award, signed_award, user_data}), in_reward_centre},
        {"Relief", 1000, urls({signed_award, share_award}), short_of_beans},
        // This panel asks once in its life, so it adds the rows of every reply to those that it has.
        {"Notices", 400, urls({notice_list}), [](auto& stage) { from_lobby(stage, {"btn_message.png"}); }},
    };
}

}  // namespace test
