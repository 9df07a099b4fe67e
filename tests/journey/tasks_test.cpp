// The daily tasks, the reward centre, the notices and the pushed guide actions.
#include <gmock/gmock.h>

#include <filesystem>

#include "account/rewards/ui_redpacket_hint.h"
#include "core/net/packet_reader.h"
#include "core/store/global_data.h"
#include "engine/base/notification_center.h"
#include "engine/io/http_client.h"
#include "engine/widgets/image_view.h"
#include "journey/steps.h"
#include "support/game_journey.h"
#include "support/web_failures.h"

namespace {

using namespace test;
using hall::answer_kind;
using sandbox::object;
using testing::ElementsAre;
namespace url_id = hall::url_id;
namespace module_bit = hall::module_bit;
namespace fund_id = hall::fund_id;

// Plays one account through the lobby against a sandbox server, and compares what the screens show
// with the ledger, the host calls and the requests received. Server settings and ledger edits are
// mostly made before the lobby is entered, while changes to store() act on the running client.
// Faults hold, refuse or replace a service's replies, and clearing them lets held requests go on.
// A return to the lobby restarts the client but keeps the sandbox, so claims and read marks can be
// checked across sessions. Fixtures derived from this one add the steps of a single screen.
class Account : public GameJourney {
protected:
    // Clears just the given bits in the server's mask and leaves the others as configured. The
    // tests call it before entering the lobby; those that change a running client edit
    // store().module_mask instead.
    void switch_off(std::uint32_t modules) {
        sandbox.configure([modules](Configuration& config) { config.module_mask &= ~modules; });
    }

    // Wraps the data in the success envelope, with rescode 1, and answers the service with it in
    // place of the sandbox's own reply. No count is given, so the reply stays for later requests
    // too.
    void serve(int service, const Json::Value& data) {
        const auto body = sandbox::to_text(object({{"rescode", 1}, {"resdata", data}}));
        sandbox.faults().add(Target::url(service), Fault::reply(200, body));
    }

    testing::AssertionResult comes_back() {
        restart();
        auto reached = reaches_lobby();
        // Start-up requests must be finished before a test goes on, or their replies could still
        // change the screen or meet a fault meant for a later step. If the lobby is not reached,
        // that failure is returned without waiting.
        return reached ? player.waits_until([] { return engine::HttpClient::instance().pendingCount() == 0; })
                       : reached;
    }

    // A quick entry then picks the first room.
    void with_little_gold() {
        // Written to the ledger, so it has to come before the lobby is entered for the client to
        // load it.
        sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.gold = 3000; });
    }

    // In the client and in the ledger.
    void expect_gold(std::int64_t gold) {
        // The client learns of a payment only through a reply, so its side is awaited. By then the
        // server has already booked the gold, and the ledger can be compared at once.
        EXPECT_TRUE(player.waits_until([&] { return store().get_self_gold() == gold; })) << store().get_self_gold();
        EXPECT_EQ(sandbox.ledger().user(ann_id).gold, gold);
    }

    void expect_from_the_top(const std::vector<std::string>& things) {
        // World y grows upwards, so each thing must lie lower than the one before it. The start
        // value lets the first one pass; then exchange stores the current y and hands back the
        // previous one: after 500, a y of 400 passes and 600 fails.
        float above = 10000;
        for (const auto& thing : things) {
            ASSERT_TRUE(player.waits_for(thing));
            player.waits(0.2);
            const float y = player.find(thing)->getWorldBounds().centre().y;
            EXPECT_LT(y, std::exchange(above, y)) << thing;
        }
    }

    void scroll_down() {
        player.waits(0.2);
        const auto middle = engine::visible_size().centre();
        // The finger moves up by 300, from 110 below the centre to 190 above it, which brings
        // lower rows into view. The wait afterwards lets the list come to rest before anything is
        // looked up.
        player.drag(middle + engine::Point{80, -110}, middle + engine::Point{80, 190});
        player.waits(1.5);
    }
};

class Tasks : public Account {
protected:
    // The tasks share id 1, so a test that must tell two apart sets task_id itself. The counts are
    // left out, and a row then has no progress to show unless the test adds them. The description
    // is derived from the name, so it can be searched for.
    static Json::Value task(const std::string& name, int status, int kind = 101) {
        return object({{"task_id", 1},
                       {"task_name", name},
                       {"task_desc", name + "的说明"},
                       {"status", status},
                       {"complete_kindid", kind}});
    }

    void open_with(const std::vector<Json::Value>& tasks) {
        Json::Value list(Json::arrayValue);
        for (const auto& each : tasks) list.append(each);
        // The reply has to be in place before the button is tapped, because opening the popup asks
        // for the list.
        serve(url_id::task_list, list);
        // A popup left open by an earlier call is closed first, so that the tap reaches the
        // lobby's button and the new list is fetched.
        if (player.find("title_task_day.png")) player.tap("popus_close.png");
        player.tap("scene_room_new/btn_task.png");
    }
};

TEST_F(Tasks, ATaskLeadsToItsGameAndIsClaimedAfterTheHand) {
    first_chair_wins();
    with_little_gold();
    ASSERT_TRUE(enters_lobby());
    player.tap("scene_room_new/btn_task.png");
    ASSERT_TRUE(player.waits_for("dh_xiaoshou.ExportJson"));
    player.saves_screen("tasks_first_open");
    player.tap("zhezhao.png");
    player.tap("btn_do_task.png", 0);
    ASSERT_TRUE(downloads_game_and_sits());
    ASSERT_TRUE(starts_hand());
    ASSERT_TRUE(finishes_hand());

    ASSERT_TRUE(comes_back());
    // Read after the hand and the restart, since the winnings have changed the balance. The awards
    // below are measured from here: 1000 for the first and 500 for the second make 1500.
    const auto gold = sandbox.ledger().user(ann_id).gold;
    player.tap("scene_room_new/btn_task.png");
    ASSERT_TRUE(player.waits_for("1/1局"));
    EXPECT_FALSE(player.sees("zhezhao.png"));
    player.saves_screen("tasks");
    player.tap("taskday/btn_award.png", 1);
    ASSERT_TRUE(player.waits_for("已成功领取任务奖励【1000金币+2奖券】"));
    expect_gold(gold + 1000);
    EXPECT_TRUE(player.sees("302"));
    EXPECT_TRUE(player.sees("1/5局"));
    // The dot stays while another finished task is unclaimed, and goes out after the second claim
    // below.
    EXPECT_TRUE(is_marked(player, "btn_task.png"));

    // Refuses one request only. The message joins the text and the code, and the button must still
    // work, so the second tap gets the award.
    sandbox.faults().add(Target::url(url_id::task_award), Fault::refuse(7, "请稍后再试"), 1);
    player.tap("taskday/btn_award.png");
    ASSERT_TRUE(player.waits_for("请稍后再试(7)"));
    player.tap("taskday/btn_award.png");
    ASSERT_TRUE(player.waits_for("btn_finish.png"));
    expect_gold(gold + 1500);
    EXPECT_FALSE(is_marked(player, "btn_task.png"));
    player.waits(5);
    player.tap("经典21点获胜");
    player.saves_screen("tasks_claimed");
}

TEST_F(Tasks, AreFilteredAndOrderedAndOneDescriptionIsOpenAtATime) {
    switch_off(module_bit::shop);
    ASSERT_TRUE(enters_lobby());
    open_with({task("甲", 4), task("乙", 2), task("丙", 1), task("丁", 3), task("戊", 2), task("己", 2, 777),
               task("庚", 2, 100)});
    // Status 2 comes first, then 1, then 4. The two tasks with status 2 keep the order of the
    // reply, 乙 before 戊.
    expect_from_the_top({"乙", "戊", "丙", "甲"});
    EXPECT_FALSE(player.sees("zhezhao.png"));

    player.tap("乙");
    EXPECT_TRUE(player.sees("乙的说明"));
    player.tap("丙");
    EXPECT_TRUE(player.sees("丙的说明"));
    EXPECT_FALSE(player.sees("乙的说明"));
    // An open description closes by itself after about four seconds, without another tap.
    player.waits(4.1);
    EXPECT_FALSE(player.sees("丙的说明"));
}

TEST_F(Tasks, AReusedRowShowsOnlyItsNewTask) {
    ASSERT_TRUE(enters_lobby());
    auto first = task("甲", 1), second = task("乙", 1);
    first["task_logo_url"] = "tasks/win.png";
    // Half of the target, so the bar must read 50. Both counts fit in a signed 32-bit integer, but
    // 1'000'000'000 * 100 does not, so a percentage worked out in 32 bits would come out wrong.
    first["curr_count"] = 1'000'000'000;
    first["complete_count"] = 2'000'000'000;
    second["task_logo_url"] = "../5000/tasks/win.png";
    open_with({first});
    ASSERT_TRUE(player.waits_for("tasks/win.png"));
    EXPECT_EQ(dynamic_cast<engine::LoadingBar&>(*player.find("taskday/progress.png")).getPercent(), 50);

    // The second task has no counts, so the first one's bar must disappear along with its picture.
    open_with({second});
    ASSERT_TRUE(player.waits_for("乙"));
    EXPECT_FALSE(player.sees("tasks/win.png"));
    EXPECT_FALSE(player.sees("taskday/progress.png"));
}

TEST_F(Tasks, ALateClaimLeavesTheRowsNewTaskAloneAndAnEmptyGroupMeansTheOwnGame) {
    ASSERT_TRUE(enters_lobby());
    // With the module off and the first group's list empty, the client has no list entry to match
    // the task against. The task must still be offered because its kind is the client's own.
    store().module_mask &= ~module_bit::game_list;
    store().game_items.front().list.clear();
    open_with({task("甲", 2, store().get_kind_id())});
    sandbox.faults().add(Target::url(url_id::task_award), Fault::hold());
    player.tap("taskday/btn_award.png");
    auto other = task("乙", 2, store().get_kind_id());
    // The claim that is held belongs to task 1. A different id lets its late answer be told apart
    // from the task that now fills the row.
    other["task_id"] = 9;
    open_with({other});
    ASSERT_TRUE(player.waits_for("乙"));
    // Releases the held claim, whose 500 is paid on top of the opening 100000. The answer must not
    // touch the row of 乙, which keeps its button and the red dot.
    sandbox.faults().clear();
    expect_gold(100500);
    EXPECT_TRUE(player.sees("taskday/btn_award.png"));
    EXPECT_TRUE(is_marked(player, "btn_task.png"));
}

// The server has paid the award, and a reload that holds it comes before the claim's answer: the award counts once.
TEST_F(Tasks, AnAwardAlreadyReloadedCountsOnce) {
    ASSERT_TRUE(enters_lobby());
    open_with({task("甲", 2, store().get_kind_id())});
    sandbox.faults().add(Target::url(url_id::task_award), Fault::late(60'000, 60'000, 1));
    player.tap("taskday/btn_award.png");
    // The ledger shows that the server has paid while the claim's answer is still under way.
    // Reloading before this point could fetch the old balance and miss the case.
    ASSERT_TRUE(player.waits_until([this] { return sandbox.ledger().user(ann_id).gold == 100'500; }));
    store().request_user_data();
    expect_gold(100'500);
    sandbox.faults().clear();
    // The late answer must have been handled before the last check, which would otherwise pass too
    // early. Counting the award again would give 101'000.
    ASSERT_TRUE(waits_for_web(player));
    EXPECT_EQ(store().get_self_gold(), 100'500);
}

TEST_F(Tasks, TheNextTaskKeepsTheUnitThatItsReplyLeavesOut) {
    ASSERT_TRUE(enters_lobby());
    auto claimed = task("甲", 2);
    claimed["curr_count"] = claimed["complete_count"] = 1;
    claimed["units"] = "局";
    open_with({claimed});
    ASSERT_TRUE(player.waits_for("1/1局"));
    auto next = task("乙", 1);
    next["complete_count"] = 5;
    // The next task has no units and no curr_count. The row must therefore keep 局 from the claimed
    // task and start at zero, which gives 0/5局.
    serve(url_id::task_award, object({{"havenext", true}, {"nexttask", next}, {"fundchange", Json::arrayValue}}));
    player.tap("taskday/btn_award.png");
    EXPECT_TRUE(player.waits_for("0/5局"));
}

// A reply that takes more than the player holds leaves none, never a count wrapped into billions.
TEST_F(Tasks, AClaimThatTakesMoreThanIsHeldLeavesNone) {
    constexpr std::uint32_t ticket = 1001;
    ASSERT_TRUE(enters_lobby());
    auto claimed = task("甲", 2);
    claimed["curr_count"] = claimed["complete_count"] = 1;
    open_with({claimed});
    ASSERT_TRUE(player.waits_for("1/1"));
    store().set_prop_count_by_id(ticket, 300);
    Json::Value changes(Json::arrayValue);
    // 300 - 500 is -200, which an unsigned 32-bit count would hold as 4'294'967'096.
    changes.append(object({{"fund_id", ticket}, {"fund_count", -500}}));
    serve(url_id::task_award, object({{"havenext", false}, {"status", 3}, {"fundchange", changes}}));
    player.tap("taskday/btn_award.png");
    // Waits for any change rather than for zero, so a wrong count ends the wait and shows up in
    // the comparison below.
    ASSERT_TRUE(player.waits_until([&] { return store().get_prop_count_by_id(ticket) != 300; }));
    EXPECT_EQ(store().get_prop_count_by_id(ticket), 0);
}

// Thousands of tasks make two hundred rows, and the list goes on answering.
TEST_F(Tasks, ThousandsOfTasksMakeTwoHundredRows) {
    ASSERT_TRUE(enters_lobby());
    std::vector<Json::Value> tasks;
    for (int i = 1; i <= 2'200; ++i) {
        auto each = task("任务" + std::to_string(i), 1);
        each["task_id"] = i;
        tasks.push_back(each);
    }
    open_with(tasks);
    ASSERT_TRUE(player.waits_for("任务1"));
    // Gives the list time to make all its rows. Without the wait, the absence of row 201 would
    // prove nothing, as it might merely not have been made yet.
    player.waits(30);
    // Looks through the whole scene, including rows scrolled out of view. Texts are compared in
    // full, so 任务20 does not pass for 任务200.
    EXPECT_TRUE(was_made("任务200"));
    EXPECT_FALSE(was_made("任务201"));
    player.tap("popus_close.png");
    EXPECT_TRUE(player.waits_until_gone("title_task_day.png"));
}

class RewardCentre : public Account {
protected:
    // Switching these off shortens the list, so the rows that the tests look for can be reached
    // without scrolling.
    static constexpr std::uint32_t longer_rows = module_bit::sign_in | module_bit::first_shop | module_bit::bind_wechat;
    void open() { player.tap("scene_room_new/btn_day_task.png"); }
};

TEST_F(RewardCentre, AShareEarnsItsSignedReward) {
    ASSERT_TRUE(enters_lobby());
    EXPECT_TRUE(is_marked(player, "btn_day_task.png"));
    open();
    expect_from_the_top({"每日幸运转盘", "新手礼包", "微信绑定"});
    player.saves_screen("reward_centre");
    for (int pull = 0; pull < 2; ++pull) scroll_down();
    expect_from_the_top({"分享有礼", "好友邀请", "每日任务"});
    player.saves_screen("reward_centre_end");

    player.tap("btn_item_15.png");
    // A failed share shows its code and leaves the entry usable, so the same button can be tapped
    // again. The claim button is used only after the answer 0.
    host.answer(answer_kind::wechat_share, -2);
    ASSERT_TRUE(player.waits_for("分享未成功(-2)"));
    player.tap("btn_item_15.png");
    EXPECT_EQ(host.last_call("share_wechat").back(), "1");
    host.answer(answer_kind::wechat_share, 0);
    player.tap("btn_item_19.png");
    ASSERT_TRUE(player.waits_for("已成功领取1000金币分享奖励"));
    expect_gold(101000);
}

TEST_F(RewardCentre, AShortListStartsWithTheTasksAndAnInvitationEarnsNothing) {
    switch_off(longer_rows | module_bit::vip);
    // With this type the invitation goes out as a picture, through share_wechat_image instead of
    // share_wechat.
    sandbox.configure([](Configuration& config) { config.hall["share_v5.0"]["type_ver"][0]["type"] = 1; });
    ASSERT_TRUE(enters_lobby());
    EXPECT_FALSE(is_marked(player, "btn_day_task.png"));
    open();
    expect_from_the_top({"每日任务", "好友邀请", "分享有礼"});
    player.tap("btn_item_16.png");
    ASSERT_TRUE(player.waits_until([this] { return !host.calls("share_wechat_image").empty(); }));
    EXPECT_THAT(host.last_call("share_wechat_image"), ElementsAre(testing::HasSubstr("share_wechat/share_1_"), "0"));
    host.answer(answer_kind::wechat_share, 0);
    ASSERT_TRUE(player.waits_for("分享成功"));
    // Counted after the success message, so a reward request sent in response to the share would
    // have been seen.
    EXPECT_EQ(sandbox.faults().count(Target::url(url_id::signed_award)), 0);
    player.tap("btn_look.png");
    EXPECT_TRUE(player.waits_for("每日登录"));
}

TEST_F(RewardCentre, AMemberClaimsTheDailyAwardOnce) {
    switch_off(longer_rows);
    // Two memberships, with one level's award marked as already taken, leave a single award to
    // claim. Silver is added first, yet platinum must be listed first.
    for (const int status : {fund_id::vip_silver, fund_id::vip_platinum, fund_id::vip_award_taken(1)}) {
        sandbox.ledger().extend_status(ann_id, status, 30);
    }
    ASSERT_TRUE(enters_lobby());
    open();
    expect_from_the_top({"白金会员", "白银会员", "分享有礼"});
    EXPECT_TRUE(is_marked(player, "btn_day_task.png"));
    player.saves_screen("reward_centre_member");

    sandbox.faults().add(Target::url(url_id::vip_award), Fault::hold());
    player.tap("btn_item_19.png");
    // Refreshes the rows while the claim is still out. The refresh must not bring the claim button
    // back, as that would allow a second claim.
    store().update_user_data();
    EXPECT_TRUE(player.sees("btn_item_61.png"));
    sandbox.faults().clear();
    ASSERT_TRUE(player.waits_for("已成功领取8000金币会员奖励"));
    expect_gold(108000);
    // Both memberships now show as taken: one was marked so in the ledger at the start, the other
    // by this claim.
    EXPECT_EQ(player.find_all("btn_item_27.png").size(), 2u);
    EXPECT_FALSE(is_marked(player, "btn_day_task.png"));
}

TEST_F(RewardCentre, TheUpdateGiftWaitsForTheNewClientAndSurvivesAPassingRefusal) {
    switch_off(longer_rows);
    ASSERT_TRUE(enters_lobby());
    // Only the client is told of a newer version here, so the entry leads to the update page
    // instead of paying.
    store().newest_version = 101;
    store().update_user_data();
    open();
    player.tap("btn_item_59.png");
    EXPECT_THAT(host.opened_urls, ElementsAre(testing::HasSubstr("/page/update")));

    // The server's newest version and the client's own now agree, and after the restart the gift
    // can be claimed.
    sandbox.configure([](Configuration& config) { config.newest_version = 101; });
    sandbox.set_client_config("version", "101");
    ASSERT_TRUE(comes_back());
    open();
    sandbox.faults().add(Target::url(url_id::signed_award),
                         Fault::reply(200, R"({"Result_code": 10, "Result_msg": "请稍候"})"), 1);
    // The first tap meets the one refusal and must leave the gift claimable; the second is paid by
    // the sandbox, 100000 + 3000. The entry then leaves the list.
    player.tap("btn_item_19.png");
    ASSERT_TRUE(player.waits_for("请稍候"));
    player.tap("btn_item_19.png");
    ASSERT_TRUE(player.waits_for("已成功领取3000金币更新奖励"));
    expect_gold(103000);
    EXPECT_FALSE(player.sees("更新礼包"));
}

TEST_F(RewardCentre, TheBeansPopupOffersWhatIsSwitchedOn) {
    ASSERT_TRUE(enters_lobby());
    hall::UIRedpacketHint::ShowRedpacketHint();
    player.saves_screen("beans_shortage");
    player.tap("ui_redpacket_hint/btn_share.png");
    host.answer(answer_kind::wechat_share, 0);
    ASSERT_TRUE(player.waits_for("成功领取20金豆"));
    EXPECT_TRUE(player.waits_until([] { return store().user_data.beans == 520; }));
    player.tap("popus_close.png");
    ASSERT_TRUE(player.waits_until_gone("ui_redpacket_hint/gui.png"));

    // Changed in the running client, because the popup picks its offers when it is shown. With
    // neither sharing nor the shop on, a plain message takes its place.
    store().module_mask &= ~(module_bit::share_wechat | module_bit::beans_shop);
    hall::UIRedpacketHint::ShowRedpacketHint();
    EXPECT_TRUE(player.waits_for("金豆不足"));
    EXPECT_FALSE(player.sees("ui_redpacket_hint/gui.png"));

    store().module_mask |= module_bit::beans_shop;
    hall::UIRedpacketHint::ShowRedpacketHint();
    player.tap("ui_redpacket_hint/btn_shop.png");
    EXPECT_FALSE(player.sees("ui_redpacket_hint/btn_share.png"));
    EXPECT_TRUE(player.waits_for("60金豆"));
}

class Notices : public Account {
protected:
    bool opens_by_itself() {
        // A fixed wait and a single look, because the tests also need a reliable no. It has to be
        // long enough for the popup to have opened.
        player.waits(1.5);
        return player.find("title_notice.png");
    }
};

TEST_F(Notices, NewOnesOpenByThemselvesOnceAndTheRedDotGoesOut) {
    sandbox.configure([](Configuration& config) { config.common["newest_notice"] = 4; });
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_until([this] { return is_marked(player, "btn_message.png"); }));
    // In the first session the new notices only light the dot; they open by themselves after the
    // next start.
    EXPECT_FALSE(opens_by_itself());

    ASSERT_TRUE(comes_back());
    ASSERT_TRUE(opens_by_itself());
    player.saves_screen("notices");
    for (const auto* title : {"充值加赠元宝", "闪电21点开放", "谨防诈骗提醒", "健康游戏忠告"}) {
        // Checked before each tap, so the dot must last until the fourth and last notice has been
        // read.
        EXPECT_TRUE(is_marked(player, "btn_message.png"));
        player.tap(title);
    }
    EXPECT_FALSE(is_marked(player, "btn_message.png"));
    player.tap("我知道了");
    ASSERT_TRUE(player.waits_until_gone("title_notice.png"));

    ASSERT_TRUE(comes_back());
    // The read marks outlive the restart, so neither the popup nor the dot returns.
    EXPECT_FALSE(opens_by_itself());
    EXPECT_FALSE(is_marked(player, "btn_message.png"));
    player.tap("btn_message.png");
    player.tap("去做任务");
    EXPECT_TRUE(player.waits_for("每日登录"));
    EXPECT_TRUE(player.waits_until_gone("title_notice.png"));
}

TEST_F(Notices, OneJustShorterThanItsViewCanBeReadToItsEnd) {
    std::string content;
    for (int i = 0; i < 150; ++i) content += "长";
    sandbox.configure([&](Configuration& config) {
        // The last character occurs nowhere else in the text, so finding it tells whether the end
        // is in view: not before the drag, but after it.
        config.common["notices"][4]["content"] = content + "<color value=0xffff0000>终";
    });
    ASSERT_TRUE(enters_lobby());
    player.tap("btn_message.png");
    ASSERT_TRUE(player.waits_for("健康游戏忠告"));
    player.waits(0.2);
    EXPECT_FALSE(player.sees("终"));
    scroll_down();
    EXPECT_TRUE(player.sees("终"));
}

// Thousands of notices show their first hundred, read marks and all, and the lobby goes on answering.
TEST_F(Notices, AListOfThousandsShowsItsFirstHundred) {
    Json::Value list(Json::arrayValue);
    for (int id = 1; id <= 3'100; ++id) {
        list.append(object({{"id", id}, {"title", "公告" + std::to_string(id)}, {"content", "内容"}}));
    }
    serve(url_id::notice_list, list);
    ASSERT_TRUE(enters_lobby());
    player.tap("btn_message.png");
    ASSERT_TRUE(player.waits_for("公告1"));
    EXPECT_TRUE(was_made("公告100"));
    EXPECT_FALSE(was_made("公告101"));
    player.tap("公告2");
    player.tap("popus_close.png");
    EXPECT_TRUE(player.waits_until_gone("title_notice.png"));
    // Only two notices have been read, so the dot stays on.
    EXPECT_TRUE(is_marked(player, "btn_message.png"));

    ASSERT_TRUE(comes_back());
    player.tap("btn_message.png");
    ASSERT_TRUE(player.waits_for("公告1"));
    // One mark is for 公告1, which is shown when the popup opens, and one for 公告2, tapped before the
    // restart.
    EXPECT_EQ(player.find_all("common_new/ui_notice/notice_read.png").size(), 2u);
    player.tap("popus_close.png");
    player.tap("scene_room_new/btn_task.png");
    EXPECT_TRUE(player.waits_for("dh_xiaoshou.ExportJson"));
}

TEST_F(Notices, ARefusalAndAnEmptyListAreTold) {
    sandbox.faults().add(Target::url(url_id::notice_list), Fault::refuse(3, "维护中"));
    ASSERT_TRUE(enters_lobby());
    EXPECT_TRUE(player.waits_until([this] { return host.message_box == "维护中(3)"; }));
    // Takes the place of the refusal for the same service, so the next start gets a valid but
    // empty list.
    serve(url_id::notice_list, Json::arrayValue);
    ASSERT_TRUE(comes_back());
    EXPECT_TRUE(player.waits_for("暂无最新公告内容..."));
}

class PushedActions : public Account {
protected:
    static constexpr int shown = 1, cancelled = 2, accepted = 3;

    Json::Value sample(int index) { return sandbox.config().common["guide_actions"][index]["action"]; }

    void push(const Json::Value& action) {
        // An action can be delivered only over an open push connection, which may come up later
        // than the lobby.
        ASSERT_TRUE(player.waits_until([this] { return sandbox.push().is_online(ann_id); }));
        sandbox.push().send_action(ann_id, sandbox::to_text(action));
    }

    // Those that follow an action's receipt, each with its push id. The sandbox counts these from 1.
    using Answers = std::vector<std::pair<int, int>>;
    void expect_answers(const Answers& expected) {
        Answers answers;
        EXPECT_TRUE(player.waits_until([&] {
            // Each poll reads all the received requests again from the start, so the list is
            // emptied first to keep answers from being counted twice.
            answers.clear();
            for (const auto& request : sandbox.faults().received({8000, 4})) {
                hall::packet_reader answer(request.packet.payload);
                answer.skip(4);
                // The push id comes before the value in the packet, and declarators are
                // initialised from left to right, so the order of the two reads matters. A value
                // of 0 is the mere receipt and is left out.
                const int push_id = answer.i32(), value = answer.i32();
                if (value != 0) answers.emplace_back(push_id, value);
            }
            // Surplus answers end the wait as well, and the comparison below then reports them.
            return answers.size() >= expected.size();
        }));
        EXPECT_EQ(answers, expected);
    }
};

TEST_F(PushedActions, TwoInARowShowOnceEachAndAnOfferIsPaid) {
    ASSERT_TRUE(enters_lobby());
    // Holds back the second action's picture, so the first is shown and dismissed while the second
    // is still loading.
    sandbox.faults().add("/static/guide_img/offer.png", Fault::hold());
    push(sample(0));
    push(sample(1));
    ASSERT_TRUE(player.waits_for("guide_img/play.png"));
    player.saves_screen("guide_action");
    player.tap("guide_img/later.png");
    sandbox.faults().clear();
    player.tap("guide_img/buy.png");
    EXPECT_TRUE(player.waits_for("购买：6万金币"));
    player.tap("btn_true.png");
    ASSERT_TRUE(player.waits_until([this] { return !host.calls("pay_weixinpay").empty(); }));
    expect_answers({{1, shown}, {1, cancelled}, {2, shown}, {2, accepted}});
}

TEST_F(PushedActions, TheSandboxPushesOneThatLeadsToATableWhereTheNextShowsToo) {
    with_little_gold();
    sandbox.configure([](Configuration& config) {
        // The sandbox now sends this action by itself after the logon, so no push is needed before
        // the first tap.
        config.common["guide_actions"][0]["logon"] = 1;
        config.common["guide_actions"][0]["milliseconds"] = 300;
    });
    ASSERT_TRUE(enters_lobby());
    player.tap("guide_img/go.png");
    ASSERT_TRUE(downloads_game_and_sits());
    push(sample(1));
    EXPECT_TRUE(player.waits_for("guide_img/offer.png"));
}

TEST_F(PushedActions, ThePlaygroundShowsThemAndTheTasks) {
    ASSERT_TRUE(enters_lobby());
    for (const auto* button : {"logo_101.png", "高手对战场", "立即下载", "立即升级"}) player.tap(button);
    ASSERT_TRUE(reaches_scene(hall::scene_id::playground));
    push(sample(1));
    player.tap("guide_img/later.png");
    player.tap("btn_task.png");
    player.tap("zhezhao.png");
    player.tap("taskday/btn_award.png");
    expect_gold(100500);
}

TEST_F(PushedActions, NoneInheritsFromAnotherAndNoPictureLeavesTheCache) {
    switch_off(module_bit::auction);
    ASSERT_TRUE(enters_lobby());
    push(sample(0));
    ASSERT_TRUE(player.waits_for("guide_img/play.png"));
    // Any picture fetched from here on arrives with status 200 but with content that is not an
    // image.
    sandbox.faults().add("/static/", Fault::reply(200, "picture"));
    // Names no button pictures, so those of the previous action must not remain. The background's
    // path steps out of its folder, and no file may be written there.
    push(object({{"command_str", "copy:口令"}, {"bg_url", sandbox.web_url() + "/static/guide_img/../x"}}));
    ASSERT_TRUE(player.waits_for("确定"));
    for (const auto* picture : {"play", "go", "later"})
        EXPECT_FALSE(player.sees(std::string("guide_img/") + picture + ".png"));
    EXPECT_FALSE(std::filesystem::exists(sandbox.writable() + "x"));

    for (const auto* barred : {R"({"command_str": "enter:101"})", R"({"command_str": "open:1", "int_module": 8})",
                               R"({"command_str": "prop", "int_scene": 1, "prop_data": {"payment_mask": 1}})"}) {
        // Posted straight to the client, past the push service. None of the three may replace the
        // open popup or add an answer, so 确定 still copies the text.
        engine::NotificationCenter::instance().post(hall::notification::thread_guide, barred);
    }
    player.tap("确定");
    EXPECT_EQ(host.clipboard, "口令");
    expect_answers({{1, shown}, {2, shown}, {2, accepted}});
}

}  // namespace
