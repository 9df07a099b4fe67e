#include <gmock/gmock.h>

#include "sandbox/base/tools.h"
#include "support/room_visitor.h"
#include "support/sandbox_fixture.h"

namespace test {
namespace {

using hall::packet_reader;
using hall::packet_writer;
using sandbox::Status;
using testing::HasSubstr;
namespace ask = sandbox::ask;
namespace tell = sandbox::tell;

constexpr int game = 101, direct_room = 101, playground = 301, private_room = 501, red_packet_room = 601;
constexpr int stake = 100;

class Rooms : public testing::Test {
protected:
    void stack(std::vector<int> cards) {
        sandbox.configure([&](Configuration& config) { config.tables.top_cards = cards; });
    }
    std::int64_t gold(int user_id) { return sandbox.ledger().user(user_id).gold; }

    TestSandbox sandbox;
};

TEST_F(Rooms, AHandIsSettledInTheLedger) {
    const struct {
        std::vector<int> cards;
        int draws, change;
    } hands[] = {{{1, 13, 10, 9, 11, 8}, 0, 2 * stake},       // an ace counts eleven
                 {{1, 5, 10, 9, 11, 8, 4}, 1, 2 * stake},     // 20
                 {{1, 6, 10, 9, 11, 8, 12}, 1, -stake},       // or one: 17
                 {{10, 9, 11, 22, 12, 8}, 0, stake / 2},      // two winners share
                 {{10, 9, 11, 22, 12, 35}, 0, 0},             // all equal
                 {{10, 13, 11, 9, 12, 8, 2}, 1, -stake},      // bust
                 {{10, 5, 11, 4, 12, 3, 23, 24, 25}, 1, 0}};  // all bust
    RoomVisitor ann(sandbox, ann_id, game, direct_room);
    ASSERT_EQ(ann.sit_down(), "");
    for (const auto& hand : hands) {
        const auto before = gold(ann_id);
        stack(hand.cards);
        ann.get_ready();
        const auto seen = ann.wait_for_turn();
        EXPECT_EQ(seen[5], hand.cards[0]);
        EXPECT_EQ(seen[10], 0) << "another player's first card is hidden";
        if (hand.draws) ann.send(ask::draw);
        EXPECT_EQ(ann.play_out_hand(), hand.change);
        EXPECT_EQ(gold(ann_id), before + hand.change);
    }
}

TEST_F(Rooms, TheLogonIsChecked) {
    EXPECT_NE(RoomVisitor(sandbox, ann_id, 102, 301).refusal(), 0);
    EXPECT_EQ(RoomVisitor(sandbox, tester_id, 102, 301).refusal(), 0);
    EXPECT_NE(RoomVisitor(sandbox, ann_id, game, private_room, "999999").refusal(), 0);

    RemoteConnection stranger(sandbox, Service::room);
    stranger.send(1, 4, packet_writer().zeros(8).u32(ann_id).zeros(33).text("guessed", 33).zeros(22));
    EXPECT_EQ(stranger.receive()->sub, tell::logon_refused.sub);
    EXPECT_FALSE(stranger.receive());
}

TEST_F(Rooms, PlayersMeetChatAndPart) {
    RoomVisitor ann(sandbox, ann_id, game, direct_room);
    ann.sit_down();
    ann.wait_for(tell::user_enters);
    ann.wait_for(tell::user_enters);
    {
        RoomVisitor bob(sandbox, bob_id, game, direct_room);
        ASSERT_EQ(bob.sit_down(), "");
        EXPECT_EQ(bob.table(), ann.table()) << "a bot gives way";
        bob.say("hello");
        EXPECT_THAT(ann.wait_for(tell::chat), HasSubstr("hello"));
    }
    ann.wait_for_status(bob_id, Status::gone);
}

TEST_F(Rooms, ASeatIsKeptUntilTheHandEnds) {
    stack({1, 13, 10, 9, 11, 8});
    {
        RoomVisitor ann(sandbox, ann_id, game, direct_room);
        ann.sit_down();
        ann.get_ready();
        ann.wait_for_turn();
    }
    EXPECT_EQ(RoomVisitor(sandbox, ann_id, game, playground).refusal(), 101201);
    RoomVisitor ann(sandbox, ann_id, game, direct_room);
    EXPECT_EQ(ann.chair(), 0);
    EXPECT_EQ(ann.play_out_hand(), 2 * stake);
    EXPECT_EQ(RoomVisitor(sandbox, ann_id, game, playground).refusal(), 0);
}

TEST_F(Rooms, APlayerWhoStaysAwayStandsAndLeavesAfterTheHand) {
    stack({1, 13, 10, 9, 11, 8});
    RoomVisitor bob(sandbox, bob_id, game, playground);
    sandbox.configure([](Configuration& config) { config.tables.turn_seconds = 1; });
    {
        RoomVisitor ann(sandbox, ann_id, game, playground);
        ann.sit_down(0, 0);
        ann.get_ready();
        ann.wait_for_turn();
    }
    bob.wait_for_status(ann_id, Status::gone);
    EXPECT_EQ(gold(ann_id), 104000);
}

TEST_F(Rooms, StandingUpDuringAHandLosesTheStake) {
    stack({1, 13, 10, 9, 11, 8});
    RoomVisitor ann(sandbox, ann_id, game, direct_room), bob(sandbox, bob_id, game, direct_room);
    sandbox.configure([](Configuration& config) { config.tables.bots = false; });
    ann.sit_down();
    bob.sit_down();
    sandbox.configure([](Configuration& config) { config.tables.bots = true; });
    ann.get_ready();
    bob.get_ready();
    ann.wait_for_turn();
    ann.stand_up();
    EXPECT_EQ(bob.play_out_hand(), 2 * stake);
    EXPECT_EQ(gold(ann_id), 100000 - stake);
}

TEST_F(Rooms, APlaygroundHasLimitsAndABank) {
    RoomVisitor ann(sandbox, ann_id, game, playground);
    EXPECT_THAT(ann.sit_down(1, 0), HasSubstr("有人"));
    EXPECT_THAT(ann.sit_down(2, 0), HasSubstr("游戏中"));
    EXPECT_THAT(ann.sit_down(12, 0), HasSubstr("没有"));
    EXPECT_THAT(ann.sit_down(10, 0), HasSubstr("金币不足"));

    const auto transfer = [&](int taking, std::int64_t amount) {
        ann.send(ask::bank_access, packet_writer().u16(1 - taking).u16(taking).u32(0).i64(amount));
    };
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.gold = 250000; });
    EXPECT_THAT(ann.sit_down(7, 2), HasSubstr("上限"));
    for (const int amount : {-1, 50001}) {
        transfer(1, amount);
        ann.wait_for(tell::bank_refused);
    }
    transfer(0, 50000);
    EXPECT_EQ(packet_reader(ann.wait_for(tell::bank_done)).i64(), 100000);
    EXPECT_EQ(ann.sit_down(7, 2), "");
    ann.get_ready();
    const int change = ann.play_out_hand();
    EXPECT_EQ(gold(ann_id), 200000 + change);
}

TEST_F(Rooms, APrivateRoomSeatsThoseWithItsCodeForItsRounds) {
    const auto create = [&] {
        return *sandbox.private_rooms().create({.owner = ann_id, .game_id = game, .fund_id = 1, .rounds = 1});
    };
    const auto code = create();
    RoomVisitor ann(sandbox, ann_id, game, private_room, code), bob(sandbox, bob_id, game, private_room, code);
    RoomVisitor other(sandbox, tester_id, game, private_room, create());
    for (auto* player : {&ann, &other, &bob}) ASSERT_EQ(player->sit_down(), "");
    EXPECT_EQ(bob.table(), ann.table());
    EXPECT_NE(other.table(), ann.table());

    bob.stand_up();
    ann.get_ready();
    ann.play_out_hand();
    ann.get_ready();
    EXPECT_THAT(ann.wait_for(tell::system_message), HasSubstr(sandbox::to_gbk("已经结束")));
}

TEST_F(Rooms, ARedPacketRoomPlaysForBeans) {
    stack({1, 13, 10, 9, 11, 8});
    RoomVisitor ann(sandbox, ann_id, game, red_packet_room);
    ann.sit_down();
    ann.get_ready();
    EXPECT_EQ(ann.play_out_hand(), 10);
    EXPECT_EQ(sandbox.ledger().user(ann_id).beans, 500 + 10 - 1);  // less the tax
    EXPECT_EQ(gold(ann_id), 100000);

    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.beans = 49; });
    ann.get_ready();
    ann.wait_for(tell::too_poor);
}

}  // namespace
}  // namespace test
