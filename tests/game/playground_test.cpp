/*
 * Plays the playground scene through taps while a scripted server sends the room's messages. The
 * fixture puts the real scene in place of the noting one; a test enters the room and then goes
 * back and forth between server messages, taps, what the screen shows and the packets that the
 * client sent. Packets are read strictly in order, so one too many shows up at the next
 * expect_sent. Tests that need another table layout write its file before they enter.
 */
#include "engine/widgets/table_view.h"
#include "game/playground/scene_playground.h"
#include "game/playground/ui_table.h"
#include "game/room/room_protocol.h"
#include "room_fixture.h"
#include "support/playground_package.h"

namespace test {
namespace {

// The real playground against a scripted server. The room has two tables unless a test says otherwise.
class PlaygroundScreen : public RoomFixture {
protected:
    // The noting playground of the base fixture gives way to the real scene; the lobby and the
    // game stay stubs that take notes.
    PlaygroundScreen() {
        room().scenes.playground = scene_playground::create;
        record.room_kind = room_bit::playground;
        store().user_data.gold = 1000;
    }

    void enter_with_tables(int count, const std::string& rule = "", std::initializer_list<RoomUser> users = {{me}}) {
        connect();
        describe_room(users);
        // describe_room has just announced two tables, and this second size message replaces them;
        // its u32 spans the two leading u16 fields of the first. The rule script follows with a
        // zero byte at its end, and the finished message comes last, when everything it completes
        // is there.
        peer.send(3, 100, packet_writer().u32(0).u16(count).u16(3));
        peer.send(3, 105, packet_writer().u32(0).bytes(rule).u8(0));
        says(room_main::logon, room_logon::finished);
    }

    // Every table widget there is, shown or spare.
    static std::vector<UITable*> made_tables(Node* node = layer()) {
        if (auto* table = dynamic_cast<UITable*>(node)) return {table};
        std::vector<UITable*> all;
        for (const auto& child : node->getChildren()) {
            std::ranges::copy(made_tables(child.get()), std::back_inserter(all));
        }
        return all;
    }

    // Those shown, in the order of their ids.
    static std::vector<UITable*> tables() {
        auto shown = made_tables();
        // Visibility is checked up to the root, because a table inside a hidden row can still be
        // marked visible itself.
        std::erase_if(shown, [](const Node* table) {
            for (; table; table = table->getParent()) {
                if (!table->isVisible()) return true;
            }
            return false;
        });
        std::ranges::sort(shown, {}, &UITable::table_id);
        return shown;
    }

    Node* free_chair_of(const UITable* table) const {
        // Free chairs are found by their picture, so the parents have to tell which table one
        // belongs to. A table without a visible free chair gives null.
        for (auto* chair : player.find_all("ui_chair_sit_down.png")) {
            for (const Node* above = chair; above; above = above->getParent()) {
                if (above == table) return chair;
            }
        }
        return nullptr;
    }

    // Climbs three parents from a table: its cell, the list's inner container and the list. At
    // least one table widget must exist, since front() of an empty vector is undefined.
    static TableView* list() {
        return dynamic_cast<TableView*>(made_tables().front()->getParent()->getParent()->getParent());
    }
    // Where a table is in the list's content.
    static Point in_list(const UITable* table) {
        return list()->getInnerContainer()->convertToNodeSpace(table->convertToWorldSpace({}));
    }

    void says_status(const RoomUser& user) { says(room_main::user, room_user::status, user.status_message()); }
    // The first amount is the bank's, the second the gold in hand, which becomes the player's gold
    // in the store.
    void says_balances(std::int64_t bank, std::int64_t hand) {
        says(room_main::user, room_user::bank_state, packet_writer().i64(bank).i64(hand).i32(0));
    }

    // Installed before the test body runs; a test with a layout of its own overwrites the file
    // before it enters.
    const std::string table_file = install_sample_playground(game_id);
};

TEST_F(PlaygroundScreen, SpreadsTheTablesEvenlyFromTheTop) {
    // Three tables of 300 leave 236 of a width of 1136, shared by four gaps of 59, so the columns
    // start at 59, 418 and 777. Seven tables make three rows of 200, measured from the bottom: the
    // first row lies at 400, the last at 0. The remark behind the JSON must not spoil the layout.
    write_file(table_file, R"({"line_count": 3, "table_width": 300, "table_height": 200} // no chairs)");
    enter_with_tables(7);
    const auto all = tables();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(in_list(all[0]), Point(59, 400));
    EXPECT_EQ(in_list(all[2]), Point(777, 400));
    EXPECT_EQ(in_list(all[6]), Point(59, 0));
    EXPECT_FALSE(player.sees("ui_chair_sit_down.png"));
}

// Only the rows in view have widgets, and they show whichever tables scroll into view, players and locks included.
TEST_F(PlaygroundScreen, EveryTableOfTheLargestRoomCanBeReached) {
    // The ids run from 0 to 65534, which keeps 65535 (0xffff) free: quick start sends that number
    // when it names no table. The third value of the rule is the table's title, here T and the id.
    enter_with_tables(
        65535, "function table_info(index) return -1, 0, 'T' .. index end",
        {{me}, {8, 65534, 2, user_status::seated, 1000, 0, 0, "最后一桌"}, {9, 0, 1, 3, 1000, 0, 0, "头一桌"}});
    says(room_main::table, room_table::state, packet_writer().u16(65534).u8(1).u8(1).zeros(4));
    ASSERT_FALSE(tables().empty());
    EXPECT_EQ(tables().front()->table_id(), 0);
    EXPECT_TRUE(player.sees("头一桌"));
    EXPECT_FALSE(player.sees("最后一桌"));

    list()->jumpToBottom();
    player.waits(0.1);
    EXPECT_EQ(tables().back()->table_id(), 65534);
    EXPECT_EQ(in_list(tables().back()).y, 0);
    for (const auto* shown : {"最后一桌", "T65534"}) EXPECT_TRUE(player.sees(shown));
    EXPECT_EQ(player.find_all("ui_lock.png").size(), 1u);
    EXPECT_FALSE(player.sees("头一桌"));
    EXPECT_FALSE(player.sees("T0"));
    // Spare widgets are counted too. One widget for each table would make tens of thousands, and
    // rows that were not reused would add up with the scrolling.
    EXPECT_LT(made_tables().size(), 60u);

    player.tap(free_chair_of(tables().back()));
    EXPECT_EQ(expect_sent(room_main::user, room_user::sit_down), packet_writer().u16(65534).u16(1).zeros(3).data());

    // Player 8 moves from the last table to the first. This message is built without a name, so
    // finding 最后一桌 at the top proves that the name was kept from his entry.
    says_status({8, 0, 0, user_status::seated});
    list()->jumpToTop();
    player.waits(0.1);
    EXPECT_TRUE(player.sees("最后一桌"));
    EXPECT_TRUE(player.sees("头一桌"));
    // A widget that showed the locked last table may be reused up here, so the lock has to go when
    // a widget gets another table.
    EXPECT_FALSE(player.sees("ui_lock.png"));
    EXPECT_LT(made_tables().size(), 60u);
}

TEST_F(PlaygroundScreen, ABadLayoutMeansOneTableARow) {
    for (const std::string file : {R"({"line_count": 0, "table_height": 100})", R"({"line_count": -2})", "{", ""}) {
        SCOPED_TRACE(file);
        // The empty string stands for a layout file that does not exist.
        file.empty() ? class_tools::delete_file(table_file) : write_file(table_file, file);
        enter_with_tables(2);
        ASSERT_EQ(tables().size(), 2u);
        EXPECT_EQ(tables()[0]->getPosition().x, tables()[1]->getPosition().x);
        // The next round connects anew, so this room has to be left first.
        room().close_room();
    }
}

// A row holds what a screen can, and a table what a game seats: the rest of a package's layout is cut.
TEST_F(PlaygroundScreen, AHugeLayoutIsCutToWhatAScreenHolds) {
    std::string chairs = "{}";
    for (int i = 1; i < 3'000; ++i) chairs += ",{}";
    write_file(table_file,
               R"({"line_count": 20000, "table_width": 100, "table_height": 100, "table": [)" + chairs + "]}");
    enter_with_tables(30);
    const auto all = tables();
    ASSERT_EQ(all.size(), 30u);
    EXPECT_LE(made_tables().size(), 30u);
    // The 20000 tables a row are cut to ten: table 9 shares the row of table 0, and table 10
    // starts the next one. Of the 3000 chairs each table keeps 16, which makes 480 free chairs,
    // although the room itself announces three a table.
    EXPECT_EQ(in_list(all[9]).y, in_list(all[0]).y);
    EXPECT_LT(in_list(all[10]).y, in_list(all[0]).y);
    EXPECT_EQ(player.find_all("ui_chair_sit_down.png").size(), 30u * 16);
}

TEST_F(PlaygroundScreen, ChairsAndTablesFollowTheRoom) {
    enter({{me}, {8, 1, 2, 3, 9'999, 0, 0, "名字特别特别长的玩家"}, {9, 1, 3, 2}, {10, 2, 0, 2}});
    // Of the three other players only number 8 gets a head. The sample layout draws three chairs a
    // table, so chair 3 of player 9 has no widget, and table 2 of player 10 lies past the room's
    // tables 0 and 1.
    EXPECT_EQ(player.find_all("ui_chair_head_frame.png").size(), 1u);
    for (const auto* shown : {"名字特别...", "vip_2.png", "ui_star_0.png", "ui_chair_status_1.png"})
        EXPECT_TRUE(player.sees(shown));

    // The lower 32 bits of 1LL << 32 are all zero, so five stars prove that the gold is not cut to
    // 32 bits. Negative gold gives no star.
    for (const auto& [gold, stars] : {std::pair{10'000LL, 1}, {99'999'999, 4}, {1LL << 32, 5}, {-1, 0}}) {
        says(room_main::user, room_user::score, RoomUser{.id = 8, .gold = gold}.score_message());
        EXPECT_TRUE(player.sees("ui_star_" + std::to_string(stars) + ".png"));
    }
    says_status({8, 1, 2, user_status::playing});
    EXPECT_TRUE(player.sees("ui_chair_status_3.png"));
    says_status({8, 1, 2, user_status::seated});
    EXPECT_FALSE(player.sees("ui_chair_status_3.png"));
    says_status({8});
    // With player 8 standing, both tables have all three chairs free, six in all; player 11 then
    // takes one of them.
    EXPECT_EQ(player.find_all("ui_chair_sit_down.png").size(), 6u);
    says(room_main::user, room_user::enter, RoomUser{11, 0, 0, user_status::seated}.enter_message());
    EXPECT_EQ(player.find_all("ui_chair_sit_down.png").size(), 5u);

    says(room_main::table, room_table::state, packet_writer().u16(0).u8(0).u8(1).zeros(4));
    says(room_main::table, room_table::state, packet_writer().u16(1).u8(1).u8(0).zeros(4));
    // Each message sets one of the two flag bytes for its own table, so one lock and one of each
    // background show that neither message reaches the other table.
    for (const auto* one : {"ui_lock.png", "ui_table_bg_1.png", "ui_table_bg_2.png"})
        EXPECT_EQ(player.find_all(one).size(), 1u) << one;
}

TEST_F(PlaygroundScreen, QuickStartKeepsToTheRoomsLimits) {
    record.limit_mask = 4 | 8;
    record.min_gold = 500;
    record.max_gold = 1000;
    enter({{me}});
    // 499 is one below the least gold. The 1000 further down equals the upper limit and is still
    // let in.
    store().set_self_gold(499);
    player.tap("btn_quick_start.png");
    EXPECT_TRUE(player.waits_for("金币不足，无法加入游戏"));

    store().set_self_gold(1000);
    player.tap("btn_quick_start.png");
    // 0xffff as table and as chair names no seat, which leaves the choice to the server.
    EXPECT_EQ(expect_sent(room_main::user, room_user::sit_down),
              packet_writer().u16(0xffff).u16(0xffff).zeros(3).data());

    store().set_self_gold(12'345'678);
    // 12,345,678 is 1234.5678 times ten thousand, and the fraction is cut, not rounded up. It is
    // also above the room's limit, so the confirmed question leads to the bank and not to a seat.
    EXPECT_TRUE(player.sees("1234万"));
    player.tap("btn_quick_start.png");
    player.tap("确定");
    expect_sent(room_main::user, room_user::bank_query);
}

TEST_F(PlaygroundScreen, APlayerBackFromAGameSeesTheOwnTableAndNoBankUntilStanding) {
    enter_with_tables(30, "function table_info() return -1, 5000, '' end");
    says_status({me, 25, 1, user_status::playing});
    // The stored scroll position goes back to the start, so table 25 is in view afterwards because
    // the player sits there and not because the list remembered a place.
    store().playground_offset = {};
    room().close_game();
    expect_sent(room_main::user, room_user::leave_game);
    player.tap("btn_bank.png");
    EXPECT_TRUE(player.waits_for("游戏中，无法进行保险箱操作。"));
    EXPECT_TRUE(player.sees("btn_quick_start_2.png"));
    player.tap("ui_chair_sit_down_2.png");
    EXPECT_EQ(expect_sent(room_main::user, room_user::sit_down), packet_writer().u16(25).u16(1).zeros(3).data());

    says_status({me});
    // Showing the own table must leave the stored position as it was.
    EXPECT_EQ(store().playground_offset, Point());
    player.tap("btn_bank.png");
    expect_sent(room_main::user, room_user::bank_query);
}

TEST_F(PlaygroundScreen, TheBankSendsATransferOnceAndKeepsARefusedOne) {
    enter({{me}});
    says(room_main::user, room_user::sit_refused, packet_writer().text(gbk("金币太多"), 256).u16(2));
    EXPECT_TRUE(player.waits_for("金币太多"));
    // No button was tapped: the refusal itself opens the bank, which asks for the balances at
    // once.
    EXPECT_TRUE(player.sees("正在查询..."));
    expect_sent(room_main::user, room_user::bank_query);
    says_balances(100'000, 12'345);
    EXPECT_EQ(store().user_data.gold, 12'345);

    // The button raises the gold in hand to the next ten thousand: 20,000 less 12,345 is 7,655.
    // The refusal keeps that amount, so one more tap goes on to 30,000, hence the 17,655 at the
    // end.
    const auto take_out = packet_writer().u16(0).u16(1).u32(0).i64(7'655).data();
    player.tap("ui_bank/btn_sub.png");
    player.tap("btn_bank_get.png");
    EXPECT_EQ(expect_sent(room_main::user, room_user::bank_access), take_out);
    // Neither six seconds nor a tap beside the panel ends the wait for the answer. A second
    // request would not go unnoticed, because the next expect_sent would meet it before the one
    // for 17,655.
    player.waits(6);
    player.tap_at({20, 20});
    player.tap("btn_bank_get.png");
    EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));

    says(room_main::user, room_user::bank_refused, packet_writer().i32(1).zeros(4).bytes(gbk("保险柜维护中")).u8(0));
    EXPECT_TRUE(player.waits_for("保险柜维护中"));
    player.tap("ui_bank/btn_sub.png");
    player.tap("btn_bank_get.png");
    EXPECT_EQ(expect_sent(room_main::user, room_user::bank_access),
              packet_writer().u16(0).u16(1).u32(0).i64(17'655).data());
}

TEST_F(PlaygroundScreen, ATransferShowsTheNewGoldAtOnce) {
    enter({{me}});
    player.tap("btn_bank.png");
    expect_sent(room_main::user, room_user::bank_query);
    says_balances(100'000, 12'345);
    player.tap("ui_bank/btn_sub.png");
    player.tap("btn_bank_get.png");
    expect_sent(room_main::user, room_user::bank_access);
    // The answer carries both balances, and 92,345 with 20,000 makes the same 112,345 as before.
    // The gold on the screen therefore needs no further query.
    says(room_main::user, room_user::bank_done, packet_writer().i64(92'345).i64(20'000).bytes(gbk("取出成功")).data());
    EXPECT_EQ(store().get_self_gold(), 20'000);
    EXPECT_TRUE(player.sees("20000"));
}

TEST_F(PlaygroundScreen, ATransferThatLostItsAnswerCannotBeSentAgain) {
    enter({{me}});
    player.tap("btn_bank.png");
    expect_sent(room_main::user, room_user::bank_query);
    says_balances(100'000, 12'345);
    player.tap("ui_bank/btn_sub.png");
    player.tap("btn_bank_get.png");
    expect_sent(room_main::user, room_user::bank_access);
    peer.hang_up();
    expect_sent(room_main::logon, room_logon::request);
    // Whether the gold moved is unknown once the connection is lost, so the panel must go instead
    // of offering the same transfer again.
    EXPECT_TRUE(player.waits_until_gone("btn_bank_get.png"));
}

TEST_F(PlaygroundScreen, ARefusedReconnectOrABrokenMessageLeadsBackToTheLobby) {
    // A refused logon shows the server's text with its code behind it. A payload too short to be
    // read ends in the client's general text with the code 6.
    const std::pair<packet, std::string> endings[] = {
        {{1, 101, packet_writer().i32(5).bytes(gbk("房间已满")).data()}, "房间已满(5)"},
        {{4, 101, "short"}, "连接游戏服务失败...(6)"}};
    for (const auto& [message, text] : endings) {
        enter({{me}});
        peer.hang_up();
        expect_sent(room_main::logon, room_logon::request);
        peer.send(message.main, message.sub, message.payload);
        EXPECT_TRUE(player.waits_for(text));
        player.tap("我知道了");
        EXPECT_TRUE(peer.pump_until([&] { return store().get_curr_scene() == scene_id::lobby; }));
    }
}

// Connecting again has an allowance of three in a row, which the room's whole state renews.
TEST_F(PlaygroundScreen, ARoomThatKeepsDroppingThePlayerLeadsBackToTheLobby) {
    const auto loses_connection = [&] {
        peer.hang_up();
        expect_sent(room_main::logon, room_logon::request);
    };
    enter({{me}});
    loses_connection();
    // Two of the three attempts are used up here. The full description with its finished message
    // renews them, so the next three losses are each answered by a logon request and the one after
    // them is not.
    loses_connection();
    describe_room({{me}});
    says(room_main::logon, room_logon::finished);
    for (int i = 0; i < 3; ++i) loses_connection();

    peer.hang_up();
    EXPECT_TRUE(player.waits_for("连接游戏服务失败...(6)"));
    player.tap("我知道了");
    EXPECT_TRUE(peer.pump_until([&] { return store().get_curr_scene() == scene_id::lobby; }));
    EXPECT_FALSE(peer.pump_until([&] { return peer.connected(); })) << "no further entry";
}

TEST_F(PlaygroundScreen, ConnectsAgainAfterAGameThatLostTheConnection) {
    enter({{me, 0, 1, user_status::seated}});
    // The socket closes before the game does, so the return sends a new logon request in place of
    // the leave_game message that a live connection gets.
    room().close_socket();
    room().close_game();
    expect_sent(room_main::logon, room_logon::request);
}

TEST_F(PlaygroundScreen, AClosingRoomReturnsToTheLobbyAndSaysWhy) {
    enter({{me}});
    player.presses_back();
    // The back key alone does not leave the room; the server's closing message does, and its text
    // is shown by the host's message box.
    EXPECT_EQ(store().get_curr_scene(), scene_id::playground);
    peer.send(10, 100, system_message(0x1000, "房间即将维护"));
    EXPECT_TRUE(player.waits_until([&] { return host.message_box == "房间即将维护"; }));
    EXPECT_EQ(store().get_curr_scene(), scene_id::lobby);
}

}  // namespace
}  // namespace test
