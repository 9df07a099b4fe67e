/*
 * Drives the red packet rooms as a player would, from the hall's entry limit through three hands
 * at a table to the opened packet, and checks the rule text by itself without a lobby. Beans are
 * changed in the sandbox ledger, which the client does not notice until it enters the lobby or
 * asks for its user data again. A test that changes them later must therefore request the data and
 * wait for the old number to go before the next tap.
 */
#include "core/store/global_data.h"
#include "engine/base/text.h"
#include "lobby/red_packet/packet_rule.h"
#include "support/game_journey.h"

namespace test {
namespace {

using namespace hall;

class RedPackets : public GameJourney {
protected:
    void opens_hall() {
        player.tap("logo_101.png");
        player.tap("room_list_button5.png");
    }

    void set_beans(int beans) {
        sandbox.ledger().update(ann_id, [beans](sandbox::User& user) { user.beans = beans; });
    }
};

TEST_F(RedPackets, TheHallAdmitsAtTheLimitAndThreeHandsEarnAPacket) {
    first_chair_wins();
    set_beans(49);
    ASSERT_TRUE(enters_lobby());
    opens_hall();
    player.saves_screen("red_packet_hall");
    player.tap("ui_redpacket/btn_redpacket.png");
    EXPECT_TRUE(player.waits_for_start("对局满规定局数即可拆红包，4种"));
    player.saves_screen("red_packet_rule");
    player.tap_at({30, 30});
    EXPECT_FALSE(player.sees("img_rule.png"));
    player.tap("50金豆入场");
    EXPECT_TRUE(player.waits_for("gui_beans_buy.png"));
    player.waits(0.2);
    player.tap_at({5, 5});
    EXPECT_TRUE(player.waits_until_gone("btn_top_up.png"));

    set_beans(50);
    store().request_user_data();
    ASSERT_TRUE(player.waits_until_gone("49"));
    player.tap("50金豆入场");
    ASSERT_TRUE(downloads_game_and_sits());
    ASSERT_TRUE(player.waits_for("局数:0/3"));
    EXPECT_TRUE(player.waits_for("4:57"));
    EXPECT_FALSE(player.sees("twenty_one/coin.png"));

    const auto before = sandbox.ledger().user(ann_id).red_packet;
    for (const auto* count : {"局数:1/3", "局数:2/3", "局数:3/3"}) {
        ASSERT_TRUE(starts_hand());
        ASSERT_TRUE(finishes_hand());
        EXPECT_TRUE(player.waits_for(count));
    }
    ASSERT_TRUE(player.waits_for("恭喜达成红包领取条件，请点击领取"));
    const auto ann = sandbox.ledger().user(ann_id);
    EXPECT_GT(ann.red_packet, before);
    EXPECT_EQ(store().user_data.red_packet, ann.red_packet);
    // Each hand brings 10 beans and takes 1, so 50 grow by 27 to 77.
    EXPECT_EQ(ann.beans, 50 + 3 * (10 - 1));
    EXPECT_TRUE(player.waits_for("ui_money/img_money.png"));
    player.saves_screen("red_packet_counter");

    player.tap("img_redpacket_bg.png");
    EXPECT_TRUE(player.waits_for("局数:0/3"));
    ASSERT_TRUE(player.waits_for("redpack_cap.png"));
    // The amount is looked for only once, so the opening has to be over by then.
    player.waits(7);
    // Packets are counted in hundredths: a gain of 50 gives 50 / 10 = 5 and reads "0.5".
    EXPECT_TRUE(player.sees(format("0.%d", static_cast<int>(ann.red_packet - before) / 10)));
    player.saves_screen("red_packet_opened");
}

TEST_F(RedPackets, AKindWithoutARoomStaysClosed) {
    ASSERT_TRUE(enters_lobby());
    for (auto& room : store().rooms) {
        // With both bits set a room no longer counts as the second kind, so that card closes while
        // the first stays open.
        if (room.room_kind == room_bit::red_packet_second) room.room_kind |= room_bit::red_packet_first;
    }
    opens_hall();
    player.saves_screen("red_packet_hall_closed");
    ASSERT_EQ(player.find_all("item_hint.png").size(), 1);
    player.tap("500金豆入场");
    EXPECT_TRUE(player.waits_until([&] { return player.find_all("暂未开放，敬请期待").size() == 2; }));

    player.tap("ui_redpacket/btn_beans.png");
    EXPECT_TRUE(player.waits_for("btn_title_beans_2.png"));
    player.tap("popus_close.png");
    player.waits(0.3);
    player.tap("ui_redpacket/btn_return.png");
    EXPECT_TRUE(player.waits_until_gone("mask.jpg"));
    player.tap("room_list_button5.png");
    EXPECT_TRUE(player.waits_for("50金豆入场"));
}

TEST(RedPacketRule, NamesTheOddsAndTheAmounts) {
    const auto item = [](int kind, int count) {
        return struct_packet_item{.kind = kind, .count = count, .red = {5, 50, 105, 155, 2000}, .name = "场"};
    };
    // A count above the five amounts is cut to 5, giving 100 / 5 = 20%; 3 gives 33%, and 0 or less
    // gives 0% without a division by zero. From one yuan up, amounts keep one decimal and drop the
    // rest: 105 reads 1 and 155 reads 1.5. INT32_MIN tests the sign, since its positive value does
    // not fit an int.
    const std::pair<std::vector<struct_packet_item>, std::string> cases[] = {
        {{item(0x800, 7)}, "5种红包必得到其一，概率20%|场:0.05元、0.5元、1元、1.5元、20元;"},
        {{item(0x800, 3), item(0x800, 1)}, "3种红包必得到其一，概率33%|场:0.05元、0.5元、1元;场:0.05元;"},
        {{item(0x800, 0)}, "0种红包必得到其一，概率0%|场:"},
        {{item(0x800, -1)}, "0种红包必得到其一，概率0%|场:"},
        {{item(0x400, 1), item(0xc00, 1)}, "{REDCOUT}种红包必得到其一，概率{REDPROP}%|场:0.05元;"},
        {{{.kind = 0x800, .count = 3, .red = {-5, -150, INT32_MIN}, .name = "场"}},
         "3种红包必得到其一，概率33%|场:-0.05元、-1.5元、-21474836.4元;"}};
    for (const auto& [items, expected] : cases) EXPECT_EQ(red_packet_rule("{RULE1}|{RULE2}", items), expected);
}

}  // namespace
}  // namespace test
