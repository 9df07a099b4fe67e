// The connection is cut at each step of logon, room entry, payment and update. The player is told, and gets through.
#include <variant>

#include "core/store/global_data.h"
#include "engine/io/http_client.h"
#include "support/game_journey.h"
#include "support/web_failures.h"

namespace test {
namespace {

using namespace hall;

enum class From { first_start, saved_account, lobby };

// Things to tap, and these.
using Steps = std::vector<std::string>;
const std::string pays = "(pays at the provider)", restarts = "(starts the hall again)";
const std::string back_in_room = "(waits to be back in the room)", back_on_push = "(waits for the push server)";

Steps operator+(Steps first, const Steps& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct Cut {
    std::string name;
    From from;
    std::variant<Target, Service> at;  // the request at which the connection breaks once, or a server that is away
    Steps steps;
    std::string shown;  // what the player is left with
    Steps way_on;
    std::string goal;
};

void PrintTo(const Cut& cut, std::ostream* out) { *out << cut.name; }

std::vector<Cut> logon_cuts() {
    const std::string told = "网络异常，请重新尝试连接(", lobby = "logo_101.png";
    const Steps again{"立即重连"}, guest{"btn_tourist.png"};
    std::vector<Cut> cuts{{"Connecting", From::first_start, Service::login, {}, told, again + guest, lobby},
                          {"EntryService", From::first_start, Target("/mobile/entry.php"), {}, guest[0], guest, lobby},
                          {"Guest", From::first_start, Target(9000, 9010), guest, told, again, lobby},
                          {"GuestModules", From::first_start, Target(9000, 9004), guest, told, again, lobby},
                          {"GuestPayMask", From::first_start, Target(9000, 9005), guest, told, again, lobby},
                          {"PushServer", From::first_start, Target(8000, 1), guest, lobby, {back_on_push}, lobby},
                          {"UserData", From::saved_account, Target::url(url_id::user_data), {}, lobby, {}, "100000"}};
    for (const auto& [name, request] :
         {std::pair<std::string, int>("Archives", 9001), {"Version", 9002}, {"LogonMask", 9003}}) {
        cuts.push_back({name, From::first_start, Target(9000, request), {}, told, again + guest, lobby});
        cuts.push_back({"Saved" + name, From::saved_account, Target(9000, request), {}, told, again, lobby});
    }
    for (const auto& [name, request] :
         {std::pair("SavedAccount", 9011), {"SavedModules", 9004}, {"SavedPayMask", 9005}}) {
        cuts.push_back({name, From::saved_account, Target(9000, request), {}, told, again, lobby});
    }
    return cuts;
}

const std::string table = "twenty_one/btn_ready.png", chair = "ui_chair_sit_down.png";
const Steps room{"新手入门场"}, to_room = Steps{"logo_101.png"} + room + Steps{"立即下载"};
const Steps playground{"高手对战场"},
    to_playground = Steps{"logo_101.png"} + playground + Steps{"立即下载", "立即升级"};

// At a table or in a playground the hall enters again by itself.
std::vector<Cut> room_cuts() {
    const std::string told = "连接游戏服务失败...(", turn = "twenty_one/btn_stand.png";
    const Steps quick_start{"ui_playground/btn_quick_start.png"};
    return {{"Connecting", From::lobby, Service::room, to_room, told, room, table},
            {"Logon", From::lobby, Target(1, 4), to_room, told, room, table},
            {"Seat", From::lobby, Target(2, 1), to_room, told, room, table},
            {"Options", From::lobby, Target(101, 1), to_room, table, {back_in_room, table}, turn},
            {"Ready", From::lobby, Target(101, 2), to_room + Steps{table}, table, {back_in_room, table}, turn},
            {"PlaygroundLogon", From::lobby, Target(1, 4), to_playground, told, playground, chair},
            {"PlaygroundSeat", From::lobby, Target(2, 1), to_playground + quick_start, chair,
             Steps{back_in_room} + quick_start, table}};
}

// Whichever step is lost, the 60,000 gold are bought once.
std::vector<Cut> payment_cuts() {
    const std::string bought = "160000";
    const Steps shop{"scene_room_new/btn_shop.png"}, order{"btn_true.png"}, to_order = shop + Steps{"￥6元"} + order;
    const Steps pay{pays};
    return {
        {"Connecting", From::lobby, Service::web, to_order, "pay_gui.png", order + pay, bought},
        {"Order", From::lobby, Target::url(url_id::payment_order), to_order, "pay_gui.png", order + pay, bought},
        {"PushServer", From::lobby, Service::push, to_order + pay, "充值成功...", {back_on_push}, bought},
        {"Balance", From::lobby, Target::url(url_id::user_data), to_order + pay, "充值成功...", {restarts}, bought}};
}

std::vector<Cut> update_cuts() {
    const std::string told = "游戏更新时发生错误，错误代码(", lobby = "logo_101.png", folder = "/download/games/";
    const Steps again = room + Steps{"立即下载"}, guest{"btn_tourist.png"};
    const Steps activity{"scene_room_new/btn_activity.png"}, retry{"loading_again.png"};
    return {{"Connecting", From::lobby, Service::web, to_room, told, again, table},
            {"Manifest", From::lobby, Target(folder + "101/list.xml"), to_room, told, again, table},
            {"File", From::lobby, Target(folder + "101/main.lua"), to_room, told, again, table},
            {"Playground", From::lobby, Target(folder + "6101/playground/"), to_playground, told,
             playground + Steps{"立即升级"}, chair},
            {"Activity", From::lobby, Target(folder + "5200/main.lua"), activity, retry[0], retry, "第7天"},
            {"Hall", From::first_start, Target(folder + "5000/"), guest, lobby, {restarts}, lobby}};
}

class CutConnection : public GameJourney, public testing::WithParamInterface<Cut> {
protected:
    void takes(const Steps& steps) {
        for (const auto& step : steps) {
            if (step == pays) {
                pays_at_provider();
            } else if (step == restarts) {
                restart();
            } else if (step == back_in_room) {
                EXPECT_TRUE(player.waits_until([&] { return player.logged("房间结束") == 2; }));
            } else if (step == back_on_push) {
                EXPECT_TRUE(player.waits_until([&] { return sandbox.faults().count({8000, 1}) >= 2; }));
            } else {
                player.tap(step);
            }
            ASSERT_FALSE(HasFailure()) << step;
        }
    }

    void pays_at_provider() {
        ASSERT_TRUE(player.waits_until([&] { return !host.calls("pay_alipay").empty(); }));
        HttpClient::instance().send({.url = sandbox.web_url() + "/host/pay?order=" + host.last_order.pay_order_no});
        ASSERT_TRUE(waits_for_web(player));
        host.answer_payment("success");
    }
};

TEST_P(CutConnection, LeavesAWayOn) {
    const auto& cut = GetParam();
    if (cut.from != From::first_start) {
        ASSERT_TRUE(enters_lobby());
        ASSERT_TRUE(waits_for_web(player));
    }

    const auto* request = std::get_if<Target>(&cut.at);
    const int requests_before = request ? sandbox.faults().count(*request) : 0;
    request ? sandbox.faults().add(*request, Fault::drop(), 1) : sandbox.stop(std::get<Service>(cut.at));
    if (cut.from != From::lobby) restart();
    ASSERT_NO_FATAL_FAILURE(takes(cut.steps));
    ASSERT_TRUE(player.waits_until([&] { return !request || sandbox.faults().count(*request) > requests_before; }));
    ASSERT_TRUE(waits_for_web(player));
    // A text that ends in "(" goes on with the failure's code, which depends on how the connection went.
    ASSERT_TRUE(cut.shown.ends_with('(') ? player.waits_for_start(cut.shown) : player.waits_for(cut.shown));

    if (!request) sandbox.start(std::get<Service>(cut.at));
    ASSERT_NO_FATAL_FAILURE(takes(cut.way_on));
    EXPECT_TRUE(player.waits_for(cut.goal));
}

INSTANTIATE_TEST_SUITE_P(Logon, CutConnection, testing::ValuesIn(logon_cuts()), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Room, CutConnection, testing::ValuesIn(room_cuts()), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Pay, CutConnection, testing::ValuesIn(payment_cuts()), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Update, CutConnection, testing::ValuesIn(update_cuts()), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
