// The user centre and the changes to the account, from the logon on.
#include "account/forms/ui_change_password.h"
#include "core/tools/tools.h"
#include "engine/render/image.h"
#include "engine/widgets/image_view.h"
#include "journey/steps.h"
#include "lobby_journey.h"
#include "sandbox/base/tools.h"
#include "support/web_failures.h"

namespace {

using namespace hall;
using namespace test;

class Profile : public LobbyJourney {
protected:
    // Where a channel's logon is offered, passwords are the channel's business.
    Profile() { offer_logons(logon_bit::all & ~logon_bit::channel); }

    // Changes the server's configuration, so it is called before the client logs on; a test may
    // override the constructor's choice in that way.
    void offer_logons(std::uint32_t mask) {
        sandbox.configure([mask](Configuration& config) { config.logon_mask = mask; });
    }
    void opens_centre() {
        player.tap("scene_room_new/btn_head.png");
        ASSERT_TRUE(player.waits_for("info_gui_back.png"));
        player.waits(0.2);
    }
    void opens_centre_as(const std::string& account) {
        ASSERT_TRUE(enters_lobby(account));
        opens_centre();
    }
    // The boxes may hold earlier texts, so each is found by the icon beside it.
    void fills(const std::string& icon, const std::string& text, bool lower = false) {
        ASSERT_TRUE(player.waits_for(icon));
        player.waits(0.2);
        const auto icons = player.find_all(icon);
        // Of two boxes with the same icon the lower one comes first in the list and the upper one
        // last; with a single box both ends are the same. The icon's parent is the box, so the tap
        // lands in its middle.
        player.tap_at((lower ? icons.front() : icons.back())->getParent()->getWorldBounds().centre());
        player.type(text);
    }
    void sends_passwords(const std::string& password, const std::string& repeated) {
        fills("pwd_mask.png", password);
        fills("pwd_mask.png", repeated, true);
        player.tap("btn_quick_modify.png");
    }
    void sends_account(const std::string& account, const std::string& password) {
        fills("user_mask.png", account);
        fills("pwd_mask.png", password);
        player.tap("btn_quick_modify.png");
    }
    void saves_nickname(const std::string& nickname) {
        fills("img_edit.png", nickname);
        player.tap("btn_save.png");
    }
    void sends_real_name(const std::string& name, const std::string& card) {
        fills("user_imge.png", name);
        fills("idcard_image.png", card);
        player.tap("btn_msyz.png");
    }

    std::string picture(int width, int height) const {
        // A plain picture of one colour, made to any size so that the 240 by 240 rule can be met
        // or missed. It goes through a file to get the encoded bytes that the host hands over.
        const Image image{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0xff2080c0)};
        EXPECT_TRUE(image.save(folder / "head.png"));
        return sandbox::read_file(folder / "head.png");
    }
    // Plays both sides: the tap asks the host for a picture, and the answer supplies its bytes.
    // The returned path is where the client finds them.
    std::string chooses_head(const std::string& bytes) {
        player.tap("change_head_back.png");
        return host.answer_custom_image(bytes);
    }

    // The hint of each failure; `attempt` sends the request.
    void expect_failure_hints(int url, const std::array<std::string, 4>& hints, const std::function<void()>& attempt) {
        // The hints are indexed by the value of Failure, so the four texts must stand in the order
        // of that enum. attempt runs once for each failure, so it has to work again after the one
        // before.
        with_each_web_failure(sandbox, url, [&](Failure failure) {
            attempt();
            EXPECT_TRUE(player.waits_for(hints[static_cast<int>(failure)]));
            EXPECT_FALSE(player.sees("Loading.png"));
        });
    }

    static std::pair<std::string, std::string> saved_account() {
        std::pair<std::string, std::string> saved;
        class_tools::get_persistence_account(saved.first, saved.second);
        return saved;
    }

    TempFolder folder;
};

TEST_F(Profile, AGuestBecomesAnAccountWithItsOwnPasswordNicknameAndHead) {
    start();
    player.tap("btn_tourist.png");
    ASSERT_TRUE(reaches_lobby());
    // A guest's id isn't known beforehand, so it is read here; it must survive the upgrade and the
    // return.
    const int id = store().user_data.user_id;
    // Membership is needed further down: without it the head picture leads to an offer instead of
    // a choice of picture.
    sandbox.ledger().extend_status(id, fund_id::vip_gold, 30);
    opens_centre();
    player.tap("btn_alter_account.png");
    player.saves_screen("guest_upgrade");
    sends_account("carol", "first123");
    player.tap("重新登录");
    // Asks for the logon scene first, as the lobby the player came from could satisfy
    // reaches_lobby at once.
    ASSERT_TRUE(reaches_scene(scene_id::logon));
    ASSERT_TRUE(reaches_lobby());

    opens_centre();
    player.tap("btn_change_password.png");
    player.saves_screen("change_password");
    sends_passwords("second45", "second45");
    ASSERT_TRUE(player.waits_for("密码修改成功"));
    EXPECT_EQ(store().make_url("{PASSWORD} {PASSWORDMD5}"), "second45 " + sandbox::md5("second45"));

    player.tap("btn_alter.png");
    // This is the sex not chosen at the moment; tapping it makes her 女, which is checked after the
    // return.
    player.tap("usercenter/disabled.png");
    player.saves_screen("change_nickname");
    saves_nickname("卡罗尔7");
    player.tap("修改");
    ASSERT_TRUE(player.waits_for("昵称性别修改成功"));

    const auto head = picture(240, 240);
    chooses_head(head);
    const auto cached = "head/" + std::to_string(id) + "-1-small.png";
    ASSERT_TRUE(player.waits_for(cached));
    // Byte for byte the picture that was sent, so it was neither scaled nor encoded again on the
    // way to the cache.
    EXPECT_EQ(sandbox::read_file(sandbox.writable() + cached), head);

    ASSERT_TRUE(comes_back());
    opens_centre();
    EXPECT_EQ(store().user_data.user_id, id);
    EXPECT_EQ(saved_account(), std::pair(std::string("carol"), std::string("second45")));
    for (const auto& shown : {"帐号:carol", "卡罗尔7", "女", cached.c_str()}) EXPECT_TRUE(player.sees(shown));
    player.tap("btn_alter.png");
    // The one change allowed has been used, so the form doesn't open at all.
    EXPECT_TRUE(player.waits_for("您已修改过昵称或性别，无法重复操作"));
    EXPECT_FALSE(player.sees("btn_save.png"));
}

TEST_F(Profile, ShowsTheRecordAndRemembersItsTab) {
    sandbox.ledger().extend_status(ann_id, fund_id::vip_gold, 30);
    opens_centre_as("ann");
    for (const auto* shown : {"ID:100002", "帐号:ann", sandbox::ann_phone, "(8)", "usercenter/vip2.png"}) {
        EXPECT_TRUE(player.sees(shown));
    }
    EXPECT_FALSE(player.sees("btn_change_account.png"));
    player.saves_screen("user_centre");
    player.tap("btn_my_right_1.png");
    player.saves_screen("user_centre_rights");
    player.tap("btn_my_prop_1.png");
    player.saves_screen("user_centre_props");
    closes_popup(player);
    // The centre comes up on the props, the tab open at closing; btn_my_prop_2.png is the picture
    // of the selected tab, btn_my_prop_1.png that of one still to be tapped.
    post_task_command("open:7");
    EXPECT_TRUE(player.waits_for("btn_my_prop_2.png"));

    player.tap("btn_my_info_1.png");
    player.tap("btn_alter.png");
    closes_popup(player);
    opens_centre();
    // The tab is remembered, but an unfinished change isn't: the reopened centre is out of
    // editing.
    EXPECT_FALSE(player.sees("btn_save.png"));
    player.tap("usercenter/img_add.png", 1);
    EXPECT_TRUE(player.waits_for("btn_title_ingot_2.png"));
}

TEST_F(Profile, TheLevelBarFollowsTheGold) {
    opens_centre_as("ann");
    auto* bar = dynamic_cast<LoadingBar*>(player.find("usercenter/progress.png"));
    ASSERT_TRUE(bar);
    const auto percent_at = [&](std::int64_t gold) {
        store().user_data.body_gold = gold;
        store().set_self_gold(gold);
        return bar->isVisible() ? bar->getPercent() : -1;
    };
    const auto next = player_data::get_level_data(0).next_level_gold;
    EXPECT_EQ(percent_at(0), -1);
    // A tenth comes out as 15, not 10, while a half stays 50: low shares are raised.
    EXPECT_EQ(percent_at(next / 10), 15);
    EXPECT_EQ(percent_at(next / 2), 50);
    EXPECT_TRUE(player.sees(std::to_string(next / 2) + "/" + std::to_string(next)));
    // 2^60 is beyond the last level, where no next amount exists; the bar hides, and the text must
    // not end in /-1.
    EXPECT_EQ(percent_at(std::int64_t{1} << 60), -1);
    EXPECT_FALSE(player.sees("/-1"));
}

TEST_F(Profile, WithFewModulesTheRowOffersHidingAndLoggingOut) {
    // Undoes the constructor's choice: with the channel's logon on offer, the password button has
    // to be absent too.
    offer_logons(logon_bit::all);
    switch_off(module_bit::vip | module_bit::phone | module_bit::bind_wechat | module_bit::shop |
               module_bit::real_name);
    opens_centre_as("ann");
    for (const auto* absent : {"btn_my_right", "btn_eye_", "btn_change_password", "btn_smrz", "label_ingot",
                               "label_phone", "usercenter/img_add.png"}) {
        EXPECT_FALSE(player.sees(absent));
    }
    player.tap("btn_hide_account.png");
    player.saves_screen("user_centre_plain");

    ASSERT_TRUE(comes_back());
    opens_centre();
    // Seven stars for the three letters of ann, so not even the length shows. The setting has
    // outlived comes_back.
    EXPECT_TRUE(player.sees("帐号:*******"));
    player.tap("btn_change_account.png");
    player.tap("确定");
    EXPECT_TRUE(player.waits_for("btn_tourist.png"));
    EXPECT_FALSE(store().get_auto_logon());
}

TEST_F(Profile, ANewlyBoundPhoneStaysHidden) {
    const std::string phone = "13900000002";
    opens_centre_as("bob");
    // This tap hides the number, but with none bound there is nothing to hide and 未填写 shows. Once
    // a phone is bound, the same setting covers it until btn_eye_close.png is tapped.
    player.tap("btn_eye_open.png");
    EXPECT_TRUE(player.sees("未填写"));
    player.tap("btn_bind_phone_1.png");
    fills("phone_mask.png", phone);
    player.tap("btn_get_code1.png");
    // The code exists once the server has dealt with the request, so phone_code has to wait for
    // the answer.
    ASSERT_TRUE(waits_for_web(player));
    fills("write_mask.png", sandbox.identities().phone_code(phone));
    player.tap("btn_quick_verify.png");
    ASSERT_TRUE(player.waits_until_gone("phone_mask.png"));
    EXPECT_TRUE(player.sees("btn_bind_phone_2.png"));
    EXPECT_FALSE(player.sees(phone) || player.sees("未填写"));
    player.tap("btn_eye_close.png");
    EXPECT_TRUE(player.sees(phone));
}

TEST_F(Profile, BindsWeChat) {
    opens_centre_as("bob");
    // Stands in for WeChat: a code of 0 hands over text as the authorisation, while the 1 used
    // first is a refusal.
    const auto authorises = [this](int code, const std::string& text) {
        player.tap("btn_bind_wechat_1.png");
        host.answer(answer_kind::wechat_login, code, text);
    };
    authorises(1, "");
    EXPECT_TRUE(player.waits_for("微信授权失败"));
    // Both & and # have a meaning of their own in a URL. Unless they are encoded, the server would
    // receive just the a.
    authorises(0, "a&b#c");
    EXPECT_TRUE(player.waits_for("微信授权已失效(2)"));
    EXPECT_EQ(sandbox.faults().received(Target::url(url_id::bind_wechat)).back().text("code"), "a&b#c");
    expect_failure_hints(url_id::bind_wechat,
                         {"绑定微信失败...", "绑定微信失败（500）", "解析绑定微信失败...", "解析绑定微信时发生错误..."},
                         [&] { authorises(0, "code"); });

    authorises(0, sandbox.identities().issue_token(sandbox::Identity::wechat, "wendy"));
    EXPECT_TRUE(player.waits_for("btn_bind_wechat.png"));
    EXPECT_FALSE(player.sees("award_mask.png"));
    EXPECT_TRUE(waits_for_web(player));
    EXPECT_EQ(store().user_data.gold, sandbox.ledger().user(bob_id).gold);
}

TEST_F(Profile, TheRealNameArrivesWhole) {
    const std::string card = "11010119900101#23X";
    opens_centre_as("ann");
    player.tap("btn_smrz.png");
    player.saves_screen("real_name");
    player.tap("btn_msyz.png");
    EXPECT_TRUE(player.waits_for("请输入您的真实姓名"));
    sends_real_name("A&B", "");
    EXPECT_TRUE(player.waits_for("请输入您的身份证号码"));
    // One digit passes the client, which asks for no more than a filled box; the (2) comes from
    // the server. The boxes keep these values, so the attempts below need no typing.
    sends_real_name("A&B", "1");
    EXPECT_TRUE(player.waits_for("姓名或身份证号码不正确(2)"));
    expect_failure_hints(
        url_id::real_name,
        {"实名认证失败...", "实名认证失败...(500)", "解析实名认证失败...", "解析实名认证时发生错误..."},
        [&] { player.tap("btn_msyz.png"); });
    EXPECT_FALSE(store().is_certification());

    sends_real_name("A&B", card);
    ASSERT_TRUE(player.waits_for("aready_realname.png"));
    EXPECT_FALSE(player.sees("btn_smrz.png"));
    EXPECT_TRUE(sandbox.ledger().query_one("select * from real_names where name = 'A&B' and card = ?", {card}));
    EXPECT_TRUE(player.waits_until_gone("btn_msyz.png"));
    player.waits(3);
    player.saves_screen("user_centre_certified");
}

TEST_F(Profile, TheNicknameThatWasCheckedIsTheOneSent) {
    opens_centre_as("ann");
    player.tap("btn_alter.png");
    // Nothing has been changed, so saving just leaves the editing and sends no request; that is
    // why btn_alter.png is tapped a second time.
    player.tap("btn_save.png");
    player.tap("btn_alter.png");
    for (const auto& [nickname, hint] : {std::pair<std::string, std::string>("a_b", "昵称中不允许包含特殊字符"),
                                         {"", "昵称不能为空"},
                                         {std::string(25, 'n'), "昵称不能超过24个字符"}}) {
        saves_nickname(nickname);
        EXPECT_TRUE(player.waits_for(hint));
    }
    EXPECT_EQ(sandbox.faults().count(Target::url(url_id::nickname_change)), 0);

    // The limit of 24 counts bytes of UTF-8: 8 characters of 3 bytes each just fit, while the 25
    // letters above don't.
    const std::string longest = "一二三四五六七八";
    player.tap("usercenter/disabled.png");
    expect_failure_hints(
        url_id::nickname_change,
        {"修改昵称失败...", "修改昵称失败...(500)", "解析修改昵称失败...", "解析修改昵称时发生错误..."}, [&] {
            saves_nickname(longest);
            player.tap("修改");
        });
    player.tap("btn_save.png");
    // Refreshes the user's data between the check and the confirmation. The name sent must be the
    // one that was checked, even if the boxes are filled anew.
    store().update_user_data();
    player.tap("修改");
    ASSERT_TRUE(player.waits_for("昵称性别修改成功"));
    const auto user = sandbox.ledger().user(ann_id);
    EXPECT_EQ(std::pair(user.nickname, user.sex), std::pair(longest, std::int64_t{1}));
    EXPECT_EQ(store().user_data.nickname, sandbox::to_gbk(longest));
}

TEST_F(Profile, AGuestsUpgradeIsChecked) {
    start();
    player.tap("btn_tourist.png");
    ASSERT_TRUE(reaches_lobby());
    const auto before = saved_account();
    opens_centre();
    player.tap("btn_alter_account.png");
    const std::string bad_account = "帐号必须由4到16位数字或字母组成", bad_password = "密码必须由6到16位数字或字母组成";
    // Each limit is tried just outside: 3 and 17 characters for the account, 5 and 17 for the
    // password. Where both are wrong, the account's hint wins. The name tester passes the client's
    // checks, and its refusal (3) comes from the server.
    const std::string cases[][3] = {
        {"abc", "123456", bad_account},           {"abcd", "12345", bad_password},
        {std::string(17, 'a'), "1", bad_account}, {std::string(16, 'a'), std::string(17, '1'), bad_password},
        {"a.bcd", "123456", bad_account},         {"tester", "123456", "该帐号已被使用(3)"},
    };
    for (const auto& [account, password, hint] : cases) {
        sends_account(account, password);
        EXPECT_TRUE(player.waits_for(hint)) << account;
        EXPECT_TRUE(player.waits_until_gone(hint));
    }
    expect_failure_hints(
        url_id::account_change,
        {"修改账号失败...", "修改账号失败...(500)", "解析修改账号失败...", "解析游客转正时发生错误..."},
        [&] { player.tap("btn_quick_modify.png"); });
    // A refused or failed upgrade must leave the saved logon alone; otherwise the next start would
    // use an account that was never made.
    EXPECT_EQ(saved_account(), before);
}

TEST_F(Profile, APasswordThatEqualsTheAccountIsChangedFromTheLobbysHint) {
    sandbox.ledger().update(tester_id, [](sandbox::User& user) { user.password = "tester"; });
    log_on_as("tester", "tester");
    player.tap("立即修改");
    const std::string cases[][3] = {
        {"abcd", "abce", "请确保两次输入的密码一致"},
        {"", "", "密码不能为空"},
        {"abc", "abc", "密码必须为4到16位字符串"},
        {"ab_cd", "ab_cd", "密码中不允许有中文和特殊字符"},
        {std::string(17, 'a'), std::string(17, 'a'), "密码必须为4到16位字符串"},
    };
    for (const auto& [password, repeated, hint] : cases) {
        sends_passwords(password, repeated);
        EXPECT_TRUE(player.waits_for(hint)) << password;
        EXPECT_TRUE(player.waits_until_gone(hint));
    }
    const std::string longest(16, 'a');
    expect_failure_hints(
        url_id::password_change,
        {"修改密码失败...", "修改密码失败...(500)", "解析修改密码失败...", "解析修改密码时发生错误..."},
        [&] { sends_passwords(longest, longest); });
    EXPECT_EQ(saved_account().second, "tester");

    // A bare rescode of 1 with no message is enough for success: the form closes and the new
    // password is saved.
    sandbox.faults().add(Target::url(url_id::password_change), Fault::reply(200, R"({"rescode": 1})"));
    player.tap("btn_quick_modify.png");
    EXPECT_TRUE(player.waits_until_gone("btn_quick_modify.png"));
    EXPECT_EQ(saved_account().second, longest);
    // The password must not turn up in the client's log.
    EXPECT_EQ(player.logged(longest), 0);
}

TEST_F(Profile, ResetsAnotherAccountsPasswordWithItsPhoneCode) {
    ASSERT_TRUE(enters_lobby("bob"));
    // Bob is logged on while Ann's password is reset, so the password saved on the phone, which is
    // his, must stay.
    UIChangePassword::ShowResetPassword(ann_id, sandbox::ann_phone,
                                        sandbox.identities().issue_phone_code(sandbox::ann_phone));
    sends_passwords("fresh1", "fresh1");
    ASSERT_TRUE(player.waits_for("密码重置成功"));
    EXPECT_EQ(sandbox.ledger().user(ann_id).password, "fresh1");
    EXPECT_EQ(saved_account().second, sample_password);

    ASSERT_TRUE(player.waits_until_gone("btn_quick_modify.png"));
    UIChangePassword::ShowChangePassword();
    // Nothing is typed: the boxes still hold fresh1 from the reset, and so that becomes Bob's
    // password too.
    player.tap("btn_quick_modify.png");
    ASSERT_TRUE(player.waits_for("密码修改成功"));
    EXPECT_EQ(sandbox.ledger().user(bob_id).password, "fresh1");
}

TEST_F(Profile, OnlyAMemberMayChangeTheHead) {
    opens_centre_as("bob");
    player.tap("change_head_back.png");
    player.tap("立即开通");
    EXPECT_TRUE(player.waits_for("title_vip.png"));
    EXPECT_TRUE(host.calls("create_custom_image").empty());
}

TEST_F(Profile, AHeadThatFailsLeavesTheOldOne) {
    sandbox.ledger().extend_status(ann_id, fund_id::vip_silver, 30);
    opens_centre_as("ann");
    chooses_head("");
    EXPECT_TRUE(player.waits_for("自定义头像获取失败(2)..."));
    // One row too many is enough for a refusal, and the rejected picture is removed from its path.
    const auto path = chooses_head(picture(240, 241));
    EXPECT_TRUE(player.waits_for("自定义头像尺寸不正确(240)..."));
    EXPECT_FALSE(class_tools::file_exist(path));

    const auto head = picture(240, 240);
    // 201 means success in HTTP, yet it is reported as a failed upload like 500, with a number of
    // its own.
    for (const auto& [status, hint] : {std::pair(500, "上传头像失败(2)..."), {201, "上传头像失败(3)..."}}) {
        sandbox.faults().add(Target::url(url_id::upload), Fault::reply(status), 1);
        chooses_head(head);
        EXPECT_TRUE(player.waits_for(hint));
    }
    sandbox.stop(Service::web);
    chooses_head(head);
    EXPECT_TRUE(player.waits_for("上传头像失败(1)..."));
    // The service must be back, because from here on the upload has to work so that the
    // confirmation after it can fail.
    sandbox.start(Service::web);
    const auto expect_alert = [&](const std::string& text) {
        chooses_head(head);
        EXPECT_TRUE(player.waits_until([this] { return !host.message_box.empty(); }));
        EXPECT_EQ(host.message_box, text);
        host.answer_message_box("ok");
        EXPECT_TRUE(player.waits_until_gone("Loading.png"));
    };
    for (const auto& [fault, text] : {std::pair(Fault::reply(500), "修改头像失败...(500)"),
                                      {Fault::reply(200, "<html>"), "解析修改头像回执失败..."},
                                      {Fault::reply(200, R"({"rescode": []})"), "解析修改头像回执时发生错误..."},
                                      {Fault::refuse(9, "不行"), "不行(9)"}}) {
        sandbox.faults().add(Target::url(url_id::head_confirm), fault, 1);
        expect_alert(text);
    }
    // With no address for the confirmation there is nothing to send, and the text then carries no
    // number.
    std::erase_if(store().url_table, [](const auto& entry) { return entry.id == url_id::head_confirm; });
    expect_alert("修改头像失败...");

    EXPECT_EQ(store().user_data.face_id, 1);
    // The picture in use is number 1, and the last attempt still uploads number 2: the failures
    // before it haven't moved the number on.
    EXPECT_EQ(sandbox.faults().received(Target::url(url_id::upload)).back().path, "/upload/head/100002-2.png");
}

}  // namespace
