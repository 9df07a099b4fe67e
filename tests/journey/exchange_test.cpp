// The exchange window, from the lobby on.
#include "core/store/global_data.h"
#include "journey/steps.h"
#include "lobby/entry/command_bus.h"
#include "support/game_journey.h"
#include "support/web_failures.h"

namespace {

using namespace hall;
using namespace test;

class Exchange : public GameJourney {
protected:
    void opens_window() {
        ASSERT_TRUE(enters_lobby());
        player.tap("scene_room_new/btn_exchange.png");
        ASSERT_TRUE(player.waits_for("50奖券"));
        ASSERT_TRUE(waits_for_web(player));
    }
    void opens_tab(const std::string& name) {
        player.tap("btn_ex_" + name + "_1.png");
        EXPECT_TRUE(waits_for_web(player));
    }
    void asks_for_prize(const std::string& price) {
        player.tap(price);
        player.tap("btn_type_2.png");
    }
    void asks_for_red_packet(const std::string& name) {
        player.tap(name);
        player.tap("确定");
    }
    void without_modules(std::uint32_t bits) {
        sandbox.configure([bits](Configuration& config) { config.module_mask &= ~bits; });
    }

    // Both the client and the ledger hold these amounts once the web services have answered.
    void expect_money(std::int64_t tickets, std::int64_t fen) {
        EXPECT_TRUE(waits_for_web(player));
        EXPECT_FALSE(player.sees("Loading.png"));
        EXPECT_EQ(store().get_prop_count_by_id(fund_id::award_ticket), tickets);
        EXPECT_EQ(sandbox.ledger().balance(ann_id, fund_id::award_ticket), tickets);
        EXPECT_EQ(store().user_data.red_packet, fen);
        EXPECT_EQ(sandbox.ledger().user(ann_id).red_packet, fen);
    }
    // A reply of the wrong types is met in silence.
    void expect_hint(Failure failure, const std::string& no_answer, const std::string& not_json) {
        if (failure == Failure::wrong_types) return;
        const auto& hint = failure == Failure::not_json ? not_json : no_answer;
        EXPECT_TRUE(player.waits_for(hint));
        EXPECT_TRUE(player.waits_until_gone(hint));
    }
    int requests(int id) { return sandbox.faults().count(Target::url(id)); }

    // Order numbers 9001 and on, the last being the newest.
    void with_history(int count) {
        for (int i = 1; i <= count; ++i) {
            sandbox.ledger().execute("insert into exchanges values(?, 0, '10元话费', ?, ?, ?)",
                                     {ann_id, std::to_string(1'520'009'000 + i), i % 3, 1'790'000'000 + i * 40'000});
        }
    }
    // The first pull brings a full page to its other end, and goes well past it.
    void pulls(float distance) {
        const auto from = player.find("record_gui.png")->getWorldBounds().centre();
        player.drag(from, from + Point{0, distance});
        player.waits(1);
    }
    void pulls_past_bottom() { pulls(800); }
    void pulls_past_top() { pulls(-800); }
};

TEST_F(Exchange, GivesAPrizeForTickets) {
    opens_window();
    EXPECT_TRUE(player.sees("btn_ex_award_2.png"));
    player.saves_screen("exchange");
    player.tap("taskday/btn_true.png");
    EXPECT_EQ(host.opened_urls, std::vector{sandbox.web_url() + "/page/feedback?userid=100002"});

    player.tap("10元话费");
    EXPECT_TRUE(player.waits_for("账号绑定手机号【13800000001】兑换10元话费，请仔细核对手机号码"));
    player.saves_screen("exchange_detail");
    player.tap("btn_type_2.png");
    EXPECT_TRUE(player.waits_for("我用奖券兑换了10元话费，快来一起玩吧！"));
    expect_money(20, 1280);
    EXPECT_TRUE(player.sees("剩余39件"));
    player.tap("popus_close.png");

    asks_for_prize("50奖券");
    EXPECT_TRUE(player.waits_for("您的奖券不足，无法兑换"));
    asks_for_prize("90000奖券");
    EXPECT_TRUE(player.waits_for("剩余库存不足，请稍后再试"));
    EXPECT_EQ(requests(url_id::exchange), 1);

    opens_tab("record");
    EXPECT_TRUE(player.sees("等待审核"));
}

TEST_F(Exchange, FollowsTheModules) {
    without_modules(module_bit::red_packet | module_bit::customer | module_bit::share_wechat);
    ASSERT_TRUE(enters_lobby());
    post_task_command("open:6");
    asks_for_prize("50奖券");
    EXPECT_TRUE(player.waits_for("恭喜成功兑换金币袋"));
    expect_money(250, 1280);
    EXPECT_EQ(store().get_prop_count_by_id(1003), 1u);
    EXPECT_FALSE(player.sees("btn_ex_beans_1.png"));
    EXPECT_FALSE(player.sees("taskday/btn_true.png"));
    EXPECT_EQ(requests(url_id::red_packet_exchange_list), 0);
}

// Lists of thousands show their first two hundred, and the window goes on answering.
TEST_F(Exchange, ListsOfThousandsShowTheirFirstTwoHundred) {
    Json::Value prizes(Json::arrayValue), goods(Json::arrayValue);
    for (int id = 1; id <= 2'200; ++id) {
        prizes.append(sandbox::object({{"id", id},
                                       {"fund_name", "奖品" + std::to_string(id)},
                                       {"logo", 1001},
                                       {"left_num", 1},
                                       {"need_fund_num", 50},
                                       {"need_fund_name", "50奖券"}}));
        goods.append(sandbox::object(
            {{"fundid", id}, {"fund_name", "物品" + std::to_string(id)}, {"left_num", 1}, {"need_num", 100}}));
    }
    const auto reply = [](const Json::Value& data) {
        return Fault::reply(200, sandbox::to_text(sandbox::object({{"rescode", 1}, {"resdata", data}})));
    };
    sandbox.faults().add(Target::url(url_id::exchange_list), reply(prizes));
    sandbox.faults().add(Target::url(url_id::red_packet_exchange_list), reply(sandbox::object({{"fund_all", goods}})));
    opens_window();
    EXPECT_TRUE(was_made("奖品200"));
    EXPECT_FALSE(was_made("奖品201"));
    opens_tab("beans");
    ASSERT_TRUE(player.waits_for("物品1"));
    EXPECT_TRUE(was_made("物品200"));
    EXPECT_FALSE(was_made("物品201"));
    player.tap("物品1");
    EXPECT_TRUE(player.waits_for("您确定需要兑换物品1么？"));
    player.tap("取消");
}

TEST_F(Exchange, GivesACodeForTheRedPacketBalance) {
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.red_packet = 1205; });
    opens_window();
    opens_tab("beans");
    EXPECT_TRUE(player.sees("12.05元"));
    player.saves_screen("exchange_red_packet");
    player.tap("50元红包");
    EXPECT_TRUE(player.waits_for("您的红包不足，无法兑换"));
    player.tap("10元红包");
    EXPECT_TRUE(player.waits_for("您确定需要兑换10元红包么？"));
    player.tap("取消");
    expect_money(300, 1205);

    asks_for_red_packet("10元红包");
    EXPECT_TRUE(player.waits_for("您的红包码为："));
    expect_money(300, 205);
    EXPECT_TRUE(player.sees("库存：8"));
    EXPECT_TRUE(player.sees("2.05元"));
    player.saves_screen("exchange_code");
    player.tap("btn_copy.png");
    EXPECT_TRUE(player.waits_for("成功复制到粘贴板，请前往公共号兑换！"));
    EXPECT_EQ(host.clipboard, sandbox.ledger().query_one("select * from exchanges")->text("order_no"));
}

// The reload after an exchange fails: the header still shows the balance that the exchange's answer put in the store.
TEST_F(Exchange, TheHeaderShowsTheBalanceThatTheExchangeLeft) {
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.red_packet = 1205; });
    opens_window();
    opens_tab("beans");
    sandbox.faults().add(Target::url(url_id::user_data), Fault::reply(500));
    asks_for_red_packet("10元红包");
    EXPECT_TRUE(player.waits_for("您的红包码为："));
    expect_money(300, 205);
    EXPECT_TRUE(player.sees("2.05元"));
    EXPECT_FALSE(player.sees("12.05元"));
}

TEST_F(Exchange, ALateReplyConcernsWhatItWasAskedFor) {
    without_modules(module_bit::share_wechat);
    opens_window();
    const auto while_held = [this](int id, const std::function<void()>& first, const std::function<void()>& second) {
        sandbox.faults().add(Target::url(id), Fault::hold(), 1);
        first();
        ASSERT_TRUE(player.waits_for("Loading.png"));
        ASSERT_TRUE(player.waits_until([&] {
            player.tap_at({20, 20});
            return !player.sees("Loading.png");
        }));
        sandbox.faults().add(Target::url(id), Fault::refuse(7, "请勿重复提交"), 1);
        second();
        player.waits(0.3);
        sandbox.faults().clear();
    };

    while_held(
        url_id::exchange, [&] { asks_for_prize("50奖券"); },
        [&] {
            // The tickets are being spent: the next exchange waits until the server has answered.
            asks_for_prize("80奖券");
            EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));
            EXPECT_EQ(requests(url_id::exchange), 1);
        });
    EXPECT_TRUE(player.waits_for("恭喜成功兑换金币袋"));
    EXPECT_TRUE(player.sees("剩余200件"));
    EXPECT_TRUE(player.sees("剩余499件"));

    opens_tab("beans");
    while_held(
        url_id::red_packet_exchange, [&] { asks_for_red_packet("10元红包"); }, [&] { player.tap("50元红包"); });
    EXPECT_TRUE(player.waits_for("库存：8"));
    EXPECT_TRUE(player.sees("库存：3"));
    expect_money(250, 280);
}

// Asked for twice while the service is slow: the tickets and the balance are spent once.
TEST_F(Exchange, ASecondTapWhileAnExchangeIsOutSpendsNothing) {
    without_modules(module_bit::share_wechat);
    opens_window();
    asks_twice_while_slow(player, sandbox, url_id::exchange, [this] { asks_for_prize("50奖券"); });
    EXPECT_TRUE(player.waits_for("恭喜成功兑换金币袋"));
    expect_money(250, 1280);

    opens_tab("beans");
    asks_twice_while_slow(player, sandbox, url_id::red_packet_exchange, [this] { asks_for_red_packet("10元红包"); });
    EXPECT_TRUE(player.waits_for("您的红包码为："));
    expect_money(250, 280);
    EXPECT_EQ(sandbox.ledger().query("select * from exchanges").size(), 2u);
}

TEST_F(Exchange, ACodeThatArrivesInAnotherSceneIsStillShown) {
    opens_window();
    opens_tab("beans");
    sandbox.faults().add(Target::url(url_id::red_packet_exchange), Fault::hold());
    asks_for_red_packet("10元红包");
    ASSERT_TRUE(player.waits_for("Loading.png"));
    player.waits(5.1);
    player.tap_at({20, 20});
    player.tap("popus_close.png");
    ASSERT_TRUE(takes_seat());

    sandbox.faults().clear();
    player.tap("btn_copy.png");
    EXPECT_EQ(host.clipboard, sandbox.ledger().query_one("select * from exchanges")->text("order_no"));
    expect_money(300, 280);
}

TEST_F(Exchange, AnAcceptedExchangeReloadsHoweverPoorItsReply) {
    opens_window();
    int tickets = 300;
    for (const auto* body : {R"({"rescode": 1, "resdata": {"left_num": "few"}})", R"({"rescode": 1, "resmsg": 5})"}) {
        sandbox.faults().add(Target::url(url_id::exchange), Fault::reply(200, body), 1);
        sandbox.ledger().add(ann_id, fund_id::award_ticket, -50);
        asks_for_prize("50奖券");
        expect_money(tickets -= 50, 1280);
    }

    opens_tab("beans");
    const int reloads = requests(url_id::user_data);
    sandbox.faults().add(Target::url(url_id::user_data), Fault::reply(500));
    sandbox.faults().add(Target::url(url_id::red_packet_exchange),
                         Fault::reply(200, R"({"rescode": 1, "resdata": {"orderno": "AB12", "left_num": "few"}})"));
    asks_for_red_packet("2元红包");
    EXPECT_TRUE(player.waits_for("AB12"));
    expect_money(200, 1280);
    EXPECT_EQ(requests(url_id::user_data), reloads + 1);
}

TEST_F(Exchange, PagesThroughTheHistory) {
    opens_window();
    opens_tab("record");
    EXPECT_TRUE(player.sees("no_exchange_data.png"));
    player.saves_screen("exchange_no_history");
    with_history(23);
    opens_tab("award");
    opens_tab("record");
    EXPECT_FALSE(player.sees("no_exchange_data.png"));
    for (const auto* text : {"9023", "已经发放", "等待审核", "未知"}) EXPECT_TRUE(player.sees(text));
    player.saves_screen("exchange_history");

    const int before = requests(url_id::exchange_records);
    pulls_past_top();
    sandbox.faults().add(Target::url(url_id::exchange_records), Fault::hold());
    pulls_past_bottom();
    EXPECT_TRUE(player.waits_until([this] {
        player.tap_at({20, 20});
        return !player.sees("Loading.png");
    }));
    pulls_past_bottom();
    sandbox.faults().clear();
    EXPECT_TRUE(player.waits_for("1520009003"));
    EXPECT_TRUE(player.sees("1520009001"));
    pulls_past_bottom();
    EXPECT_TRUE(waits_for_web(player));
    EXPECT_EQ(requests(url_id::exchange_records), before + 1);

    pulls_past_top();
    EXPECT_TRUE(player.waits_for("1520009004"));
    EXPECT_FALSE(player.sees("1520009023"));
}

TEST_F(Exchange, KeepsItsHistoryPageWhenTheServiceFails) {
    with_history(43);
    opens_window();
    opens_tab("record");
    with_each_web_failure(sandbox, url_id::exchange_records, [this](Failure failure) {
        const auto from = player.find("record_gui.png")->getWorldBounds().centre();
        player.drag(from, from + Point{0, 800});
        expect_hint(failure, "获取兑换记录失败,请稍后再试", "解析兑换记录失败");
        expect_money(300, 1280);
        EXPECT_TRUE(player.waits_for("1520009024"));
    });
    pulls_past_bottom();
    EXPECT_TRUE(player.waits_for("1520009023"));
}

TEST_F(Exchange, KeepsItsListsWhenTheirServicesFail) {
    opens_window();
    for (const auto& [id, tab, goods] : {std::tuple(url_id::exchange_list, "award", "50奖券"),
                                         {url_id::red_packet_exchange_list, "beans", "50元红包"}}) {
        with_each_web_failure(
            sandbox, id,
            [&, tab = tab, goods = goods](Failure failure) {
                opens_tab("record");
                player.tap(std::string("btn_ex_") + tab + "_1.png");
                expect_hint(failure, "获取兑换数据失败,请稍后再试", "解析兑换数据失败");
                expect_money(300, 1280);
                EXPECT_TRUE(player.sees(goods));
            },
            R"({"rescode": 1, "resdata": [{"id": "one"}]})");
    }
}

TEST_F(Exchange, KeepsTheMoneyWhenAnExchangeFails) {
    opens_window();
    with_each_web_failure(sandbox, url_id::exchange, [this](Failure failure) {
        asks_for_prize("50奖券");
        expect_hint(failure, "兑换失败,请稍后再试", "解析兑换数据失败");
        expect_money(300, 1280);
        EXPECT_TRUE(player.sees("剩余500件"));
    });
    opens_tab("beans");
    with_each_web_failure(sandbox, url_id::red_packet_exchange, [this](Failure failure) {
        asks_for_red_packet("10元红包");
        expect_hint(failure, "兑换失败,请稍后再试", "解析兑换数据失败");
        expect_money(300, 1280);
        EXPECT_FALSE(player.sees("btn_copy.png"));
    });
    asks_for_red_packet("10元红包");
    expect_money(300, 280);
}

}  // namespace
