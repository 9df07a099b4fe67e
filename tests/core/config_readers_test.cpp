/*
 * Feeds the three archive readers with zip files made on the spot and checks what ends up in the
 * store. Each helper writes one JSON entry under the name its reader looks for, then runs the
 * reader on it. The tests cover how tables are merged, replaced or kept, which section of the hall
 * file wins, and where oversized input is refused or cut.
 */
#include "core/store/config_readers.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "support/store_fixture.h"
#include "support/zip.h"

using namespace hall;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

namespace {

class ConfigReaders : public test::StoreFixture {
protected:
    ConfigReaders() {
        // These values pick what is read: 100 names the hall archive's entry, "hall" its section,
        // and 2 and 3 are the channel and package parts of keys such as 1_2_3.
        store().game_id = 100;
        store().keyword = "hall";
        store().channel_id = 2;
        store().package_id = 3;
    }

    bool read(bool (*reader)(), const char* archive, const char* entry, const std::string& text) {
        // The entry is stored as GBK, so the Chinese texts expected below also show that the
        // reader converts them back.
        test::write_file(document(archive), test::zip_of(entry, class_tools::utf2gbk(text)));
        return reader();
    }
    bool read_common(const std::string& text) { return read(read_common_json_data, "0.zip", "1.json", text); }
    void read_hall(const std::string& text) { read(read_game_json_data, "1.zip", "100.json", text); }
    void read_games(const std::string& text) { read(read_gamelist_json_data, "2.zip", "gamelist.json", text); }
};

TEST_F(ConfigReaders, TheCommonArchiveReplacesItsTablesUnlessItIsBroken) {
    read_common(R"({"message_v40":[{"id":1,"text":"旧"},{"id":2,"text":"二"}],"message_v50":[{"id":1,"text":"新"}],
        "message_gold":[{"id":2,"gold":50}],"game_version":[{"id":7,"version":3,"script":true,"name":"牛"}],
        "activity_game":[{"id":0,"game":1},{"id":100,"game":2},{"id":5,"game":3}],
        "common_flag":[{"id":40},{"id":3,"flag1":"友"}],"http_address":[{"id":30,"address":"a=&quot;b&quot;"}],
        "vip_data":[{"id":1007,"sign":2,"price":"x","prop":[{"id":1004,"count":5}]}],"wechat_register_des":"送"})");
    // Neither broken JSON nor a file that is no zip may touch the tables filled above, so all the
    // checks that follow still see the first document.
    read_common("{broken");
    test::write_file(document("0.zip"), "no archive");
    read_common_json_data();
    // message_v50 is laid over message_v40: id 1 takes the newer text, and id 2 stays because only
    // the older table has it.
    EXPECT_THAT(store().common_messages, ElementsAre(Pair(1, "新"), Pair(2, "二")));
    EXPECT_EQ(store().get_common_message_gold(2), 50);
    EXPECT_EQ(store().get_common_message_gold(1), -1);
    EXPECT_EQ(store().get_game_name(7), "牛");
    // The entry for the store's own game id, 100, beats the general one with id 0; the entry for
    // game 5 is passed over.
    EXPECT_EQ(store().activity_game, 2);
    EXPECT_EQ(store().notice_game, 4000);
    // An id becomes a bit, so 3 gives 1 << 3 = 8, while 40 gives 0.
    EXPECT_THAT(store().common_flags, ElementsAre(FieldsAre(0, ""), FieldsAre(8, "友")));
    EXPECT_EQ(store().make_url(30), "a=\"b\"");
    EXPECT_THAT(store().vip_levels,
                ElementsAre(FieldsAre(1007, "", 0, 0, true, false, 0, 0, ElementsAre(Pair(1004, 5)))));

    read_common("{}");
    // A readable document without these tables empties them, whereas the single text keeps its
    // last value.
    EXPECT_TRUE(store().common_messages.empty() && store().url_table.empty() && store().game_versions.empty());
    EXPECT_EQ(store().wechat_register_des, "送");
}

TEST_F(ConfigReaders, AnArchivePastItsBoundsIsRemovedAndChangesNothing) {
    ASSERT_TRUE(read_common(R"({"message_v40":[{"id":1,"text":"旧"}]})"));
    // 300,001 numbers in one list make a text of only about 600 KB, so it is not the text size
    // that this case tests.
    std::string zeros = "[0";
    for (int i = 0; i < 300'000; ++i) zeros += ",0";
    int lines = 0;
    engine::set_log_sink([&](engine::LogLevel, const std::string&) { ++lines; });
    // The first and last documents carry a valid new message as well. Finding the old one
    // afterwards shows that a refused archive is not applied in part.
    const std::string bombs[] = {
        R"({"message_v40":[{"id":1,"text":"新"}],"pay_percent":)" + zeros + "]}",
        std::string(100, '[') + std::string(100, ']'),
        R"({"message_v40":[{"id":1,"text":")" + std::string((16 << 20) + 1, ' ') + R"("}]})",
    };
    for (const auto& bomb : bombs) {
        EXPECT_FALSE(read_common(bomb));
        EXPECT_FALSE(std::filesystem::exists(document("0.zip")));
        EXPECT_THAT(store().common_messages, ElementsAre(Pair(1, "旧")));
        EXPECT_TRUE(store().pay_percent.empty());
    }
    EXPECT_EQ(lines, 3);
    engine::set_log_sink({});
    // False is kept for archives past a bound. Broken JSON and an absent archive both return true.
    EXPECT_TRUE(read_common("{broken"));
    std::filesystem::remove(document("0.zip"));
    EXPECT_TRUE(read_common_json_data()) << "no archive";
}

TEST_F(ConfigReaders, TheMostSpecificSectionHolds) {
    const std::string all = R"({"hall":{"1":{"shareurl":"area"},"1_2":{"shareurl":"channel"},
        "1_2_3":{"shareurl":"package"},"1_2_0":{"shareurl":"never"}}})";
    // Package 0 falls back to the channel's section even though a key 1_2_0 exists. Channel 9 has
    // no section of its own, so the area's holds.
    for (const auto& [channel, package, chosen] : {std::tuple{2, 3, "package"}, {2, 0, "channel"}, {9, 3, "area"}}) {
        store().channel_id = channel;
        store().package_id = package;
        read_hall(all);
        EXPECT_EQ(store().get_share_address(), chosen);
    }
    // There is no section for area 1 here: the value outside the sections is taken, and the
    // address from the last round stays.
    read_hall(R"({"relief_gold":5,"hall":{"2":{}}})");
    EXPECT_EQ(store().relief_gold, 5);
    EXPECT_EQ(store().get_share_address(), "area");
}

TEST_F(ConfigReaders, TheHallArchiveFillsTheShop) {
    read_common(R"({"prop_shop":[{"id":1,"prop_name":"喇叭"}]})");
    read_hall(R"({"wechat_daily":[{"text":"题"},{"text":"文"}],"game":[{"id":1,"list":[1]}],"hall":{"1":{
        "game":[{"id":2,"list":[7,8]}],"first_produces":[{"id":"f","price":1,"gold":9}],
        "products_beans":[{"id":"b","price":12,"beans":60}],"products_ingot":[{"id":"i","ingot":4,"gold":9}],
        "products":[{"id":"g6","price":6,"gold":12345,"discount":[{"id":2,"per":10},{"id":4,"per":-10},{"id":8,"per":0}]},
                    {"id":"g30","price":30,"gold":9000,"ingot":0}]}}})");
    EXPECT_EQ(store().wechat_daily_title, "题");
    EXPECT_THAT(store().wechat_daily_texts, ElementsAre("文"));
    // The section's own game list replaces the one at the top level.
    EXPECT_THAT(store().game_items, ElementsAre(FieldsAre(2, ElementsAre(7, 8))));
    EXPECT_EQ(store().prop_shop.at(0).prop_name, "喇叭");
    std::vector<std::tuple<std::string, int, int, int, int>> products;
    for (const auto& p : store().products) products.emplace_back(p.id, p.kind, p.gold, p.ingot, p.beans);
    // The order is products, ingots, beans, then first purchases, whatever their order in the
    // file. Without an ingot entry g6 gets twice its price, 6 * 2 = 12, but the explicit 0 of g30
    // is respected. Gold is filled in for kind 1 alone.
    EXPECT_THAT(products,
                ElementsAre(FieldsAre("g6", 1, 12345, 12, 0), FieldsAre("g30", 1, 9000, 0, 0),
                            FieldsAre("i", 2, 0, 4, 0), FieldsAre("b", 5, 0, 0, 60), FieldsAre("f", 4, 0, 0, 0)));
    struct_product_data product;
    // Asking for 12 yields g6, not the beans product that costs 12. It comes last so that
    // `product` holds g6 for the discount check, where rates of 0 and below are dropped.
    for (const auto& [price, id] : {std::pair{30, "g30"}, {12, "g6"}}) {
        EXPECT_TRUE(store().get_product_data_by_id(product, price));
        EXPECT_EQ(product.id, id);
    }
    EXPECT_THAT(product.discount, ElementsAre(Pair(2, 10)));

    read_hall(R"({"hall":{"1":{"prop_shop":[{"id":2,"prop_name":"\u5361"}]}}})");
    EXPECT_EQ(store().prop_shop.at(0).prop_name, "卡");
    // The second file lists no products, so those of the first are gone.
    EXPECT_FALSE(store().get_product_data_by_id(product, 6));
}

TEST_F(ConfigReaders, TheGameListKeepsOnlyGroupedGamesAndTheirRooms) {
    store().game_items = {{1, {8, 7}}};
    store().config_extras["8"] = "改名";
    read_games(R"({"game":[{"id":7,"name":"牛","desc":"述"},{"id":9},{"id":8,"name":"原"}],
        "room":[{"id":1,"gameid":7,"roomid":101,"type":512,"rule":"a\r\nb&quot;"},{"id":2,"gameid":7,"roomid":101},
                {"id":3,"gameid":9,"roomid":102},{"id":4,"gameid":8,"roomid":101}],
        "friend":[{"id":7,"items":[{"kind":1,"name":"局","items":[{"id":2,"kind":3,"prop":4,"count":5,"kindcount":6}]}]}],
        "red_packet":[{"id":7,"items":[{"count":7,"red":[1,2,3,4,5,6,7]},{"count":2,"red":[1,2,3]}]}]})");
    // Games keep the file's order, not the group's 8, 7. Game 9 is in no group and drops out, and
    // the extra setting for 8 replaces both its name and its description.
    EXPECT_THAT(store().games, ElementsAre(FieldsAre(7, "牛", "述"), FieldsAre(8, "改名", "改名")));
    // Room 2 repeats the game and room id of room 1 and is dropped. Room 4 has the same room id
    // under another game, so it stays; room 3 belongs to the dropped game 9.
    ASSERT_EQ(store().rooms.size(), 2u);
    const auto& room = store().rooms[0];
    EXPECT_EQ(std::tuple(room.id, room.room_kind, room.rule), std::tuple(1, 512, "ab\""));
    EXPECT_THAT(store().private_rooms.at(0).items,
                ElementsAre(FieldsAre(1, "局", "", ElementsAre(FieldsAre(2, 3, 4, "", 5, 6)))));
    const auto& packets = store().red_packets.at(0).items;
    EXPECT_EQ(packets.at(0).id, 7);
    // There are five places: a count of 7 is cut to 5, and a count of 2 takes two of the three
    // numbers and leaves the rest 0.
    EXPECT_THAT(packets.at(0).red, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(packets.at(1).red, ElementsAre(1, 2, 0, 0, 0));
}

// Each list of an archive is read up to its bound, however long the operator's file.
TEST_F(ConfigReaders, AnArchivesListsAreCutAtTheirBound) {
    store().game_items = {{1, {7}}};
    std::string rooms = R"({"id":1,"gameid":7,"roomid":1})";
    // Every room id differs, so none is dropped as a repeat and the bound alone decides how many
    // are left.
    for (int id = 2; id <= 3'100; ++id) rooms += format(R"(,{"id":%d,"gameid":7,"roomid":%d})", id, id);
    read_games(R"({"game":[{"id":7}],"room":[)" + rooms + "]}");
    ASSERT_EQ(store().rooms.size(), 1'000u);
    EXPECT_EQ(store().rooms.back().id, 1'000);
}

}  // namespace
