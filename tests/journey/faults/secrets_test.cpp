// A tour of everything that handles a secret, with the log, the screen and the data folder watched all the way.
#include <algorithm>
#include <filesystem>

#include "core/store/global_data.h"
#include "engine/io/http_client.h"
#include "sandbox/base/tools.h"
#include "support/game_journey.h"
#include "support/web_failures.h"

namespace test {
namespace {

using namespace hall;

// Leads one player through logons, a password change, a purchase, rewards, a hand and the
// operator's page, then searches all that was recorded for secrets. Each step starts where the one
// before left the player, and later steps use the account and passwords set earlier, so their
// order is fixed. On the way watches collects screens and new secrets, and reads_files collects
// file contents. The search waits until the tour is over, so a text recorded before its secret was
// known is checked too.
const std::string account = "carol", first_password = "plum4711", second_password = "fig0815x";
const std::string wrong_password = "pear2468";

// toupper is undefined for negative values other than EOF, so the bytes are passed as unsigned
// char.
std::string in_upper_case(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The parameter: whether every web service fails once before it works, since failures are what gets logged.
class Secrets : public GameJourney, public testing::WithParamInterface<bool> {
protected:
    Secrets() {
        sandbox.configure([](Configuration& config) { config.logon_mask = logon_bit::all & ~logon_bit::channel; });
        // The replacement is twelve characters long as well, so the key keeps its length. It must
        // be in place before the key is copied into secrets below.
        host.storage_key.replace(0, 12, "device-vault");
        // This assignment replaces the whole set, so the passwords can only be added after it.
        secrets = {host.storage_key, sandbox.settings()["award_key"].asString(),
                   sandbox.settings()["cipher"]["packet_key"].asString()};
        for (const auto& password : {first_password, second_password, wrong_password}) add_password(password);
    }

    // The digest counts as a secret like the password itself, so storing or logging the hash is
    // found as well.
    void add_password(const std::string& password) { secrets.insert({password, sandbox::md5(password)}); }

    void launches() {
        restart();
        // The watch is set after the restart, so that it hangs on the overlay of the game just
        // launched.
        Director::instance().getOverlay()->schedule("watch", 0.03f, [this] { watches(); });
    }

    void watches() {
        // A set keeps one copy of equal texts, so a screen that stands still adds nothing however
        // often it is watched.
        screens.insert(player.screen_contents() + host.message_box + host.clipboard);
        // Before a logon the session is empty, and an empty text would be found in every place.
        // Sessions are kept as they come, so those of earlier logons are searched for too.
        if (const auto& own = store().user_data; !own.session.empty()) {
            secrets.insert(own.session);
            add_password(own.password);
        }
    }

    // A later step may overwrite what an earlier one has stored.
    void reads_files() {
        // A file may disappear while the folder is being walked. With an error_code the filesystem
        // calls report that instead of throwing.
        std::error_code vanished;
        for (std::filesystem::recursive_directory_iterator file(sandbox.data(), vanished), end; file != end;
             file.increment(vanished)) {
            // Path and content form the key together, so each differing state of a file is kept
            // beside the earlier ones.
            if (file->is_regular_file(vanished)) files.emplace(file->path(), read_file(file->path()));
        }
    }

    // With failures the attempt runs twice, the first time with its request dropped. It must
    // therefore be something that can be repeated from the screen that the failure leaves.
    void calls(int url, const std::function<void()>& attempt, const std::string& success) {
        if (GetParam()) {
            const int before = sandbox.faults().count(Target::url(url));
            sandbox.faults().add(Target::url(url), Fault::drop(), 1);
            attempt();
            // Waiting for the count to rise above its earlier value, not to reach a fixed number,
            // works even if this service was counted before.
            ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(Target::url(url)) > before; }));
            ASSERT_TRUE(waits_for_web(player));
        }
        attempt();
        ASSERT_TRUE(player.waits_for(success));
        reads_files();
    }

    void fills(const std::string& icon, const std::string& text) {
        ASSERT_TRUE(player.waits_for(icon));
        player.waits(0.3);
        // The icon only marks the field, so the tap goes to the centre of its parent. Where
        // several fields bear the same icon, all get the same text, and each is watched at once,
        // before the next input changes the screen.
        for (const auto* beside : player.find_all(icon)) {
            player.tap_at(beside->getParent()->getWorldBounds().centre());
            player.type(text);
            watches();
        }
    }

    void makes_guest_an_account() {
        launches();
        player.tap("btn_tourist.png");
        ASSERT_TRUE(reaches_lobby());
        // The guest's files are read now, as turning the guest into an account may overwrite them.
        reads_files();
        player.tap("scene_room_new/btn_head.png");
        player.tap("btn_alter_account.png");
        fills("user_mask.png", account);
        fills("pwd_mask.png", first_password);
        calls(
            url_id::account_change, [&] { player.tap("btn_quick_modify.png"); }, "重新登录");
        player.tap("重新登录");
        ASSERT_TRUE(reaches_scene(scene_id::logon));
        ASSERT_TRUE(reaches_lobby());
    }

    void changes_password() {
        player.tap("scene_room_new/btn_head.png");
        player.tap("btn_change_password.png");
        fills("pwd_mask.png", second_password);
        calls(
            url_id::password_change, [&] { player.tap("btn_quick_modify.png"); }, "密码修改成功");
        closes_popup();
    }

    void logs_on_by_hand() {
        player.tap("btn_return_1.png");
        player.tap("确定");
        // The refused logon takes the wrong password through the error path. The logon after it
        // succeeds only if the password change took effect.
        log_on_as(account, wrong_password);
        player.tap("重新输入");
        closes_popup();
        log_on_as(account, second_password);
        ASSERT_TRUE(reaches_lobby());
    }

    void buys_gold() {
        player.tap("scene_room_new/btn_shop.png");
        player.tap("￥6元");
        calls(
            url_id::payment_order, [&] { player.tap("btn_true.png"); }, "Loading.png");
        ASSERT_TRUE(player.waits_until([&] { return !host.calls("pay_alipay").empty(); }));
        // The server must learn of the payment before the host reports success to the game, hence
        // the wait for the web in between.
        HttpClient::instance().send({.url = sandbox.web_url() + "/host/pay?order=" + host.last_order.pay_order_no});
        ASSERT_TRUE(waits_for_web(player));
        host.answer_payment("success");
        ASSERT_TRUE(player.waits_for("充值成功..."));
        closes_popup();
    }

    void collects_rewards() {
        player.tap("scene_room_new/btn_activity.png");
        player.tap("event/btn_check_in.png");
        ASSERT_TRUE(player.waits_for("恭喜获得1000金币"));
        closes_popup();

        player.tap("scene_room_new/btn_day_task.png");
        ASSERT_TRUE(player.waits_for("每日幸运转盘"));
        for (int pull = 0; pull < 2; ++pull) {
            player.waits(1);
            player.drag({568, 150}, {568, 450});
        }
        // Sharing and claiming are one attempt, so after a dropped request the share is repeated
        // along with the claim.
        const auto shares_and_claims = [&] {
            player.tap("btn_item_15.png");
            host.answer(answer_kind::wechat_share, 0);
            player.tap("btn_item_19.png");
        };
        calls(url_id::signed_award, shares_and_claims, "已成功领取1000金币分享奖励");
        closes_popup();
    }

    void plays_a_hand() {
        ASSERT_TRUE(takes_seat());
        ASSERT_TRUE(starts_hand());
        ASSERT_TRUE(finishes_hand());
        player.tap("btn_leave.png");
        ASSERT_TRUE(reaches_lobby());
    }

    void comes_back_as_an_operator() {
        // The right is granted before the launch, so that the new logon can bring it along.
        sandbox.ledger().update(store().user_data.user_id, [](auto& user) { user.rights |= right_bit::tester; });
        launches();
        ASSERT_TRUE(reaches_lobby());
        for (const auto* step : {"btn_more.png", "btn_setting.png", "btn_about.png", "beta/btn_item_1.png"}) {
            player.tap(step);
        }
        // With an empty message box the search would pass without having seen the operator's text.
        ASSERT_FALSE(host.message_box.empty());
        watches();
    }

    void closes_popup() {
        player.waits(0.3);
        player.tap("popus_close.png");
        player.waits(0.3);
    }

    void takes_the_tour() {
        for (const auto step : {&Secrets::makes_guest_an_account, &Secrets::changes_password, &Secrets::logs_on_by_hand,
                                &Secrets::buys_gold, &Secrets::collects_rewards, &Secrets::plays_a_hand,
                                &Secrets::comes_back_as_an_operator}) {
            (this->*step)();
            // An ASSERT that fails inside a step only returns from that step, so the tour has to
            // stop itself here.
            ASSERT_FALSE(HasFailure());
            reads_files();
        }
    }

    // Each place that holds the text, with what stands around it there. A digest may be written in either case.
    std::map<std::string, std::string> places_of(const std::string& text) const {
        std::map<std::string, std::string> places;
        const auto search = [&](const std::string& place, const std::string& content) {
            // npos is the largest value of its type, so the smaller result is the earliest hit,
            // and it is npos only if both searches fail.
            const auto at = std::min(content.find(text), content.find(in_upper_case(text)));
            // The excerpt starts up to 60 characters before the hit: a hit at 200 gives 140 to
            // 300, one at 10 starts at 0. emplace keeps the first hit for each place.
            if (at != content.npos) places.emplace(place, content.substr(at - std::min<std::size_t>(at, 60), 160));
        };
        search("log", player.log());
        for (const auto& screen : screens) search("screen", screen);
        // The path is searched together with the content, so a secret in a file's name is found
        // too.
        for (const auto& [path, bytes] : files) search(path, path + bytes);
        return places;
    }

    std::set<std::string> secrets, screens;
    std::set<std::pair<std::string, std::string>> files;
};

TEST_P(Secrets, AreNeverLoggedShownOrStored) {
    ASSERT_NO_FATAL_FAILURE(takes_the_tour());

    // The account's name is no secret, and proves that the search finds what is there.
    const auto places = places_of(account);
    for (const auto& place : {std::string("log"), std::string("screen"), sandbox.writable() + "database.db"}) {
        EXPECT_TRUE(places.contains(place)) << place;
    }
    // The session that the server holds must be among those collected, which proves that the watch
    // did pick up sessions.
    EXPECT_TRUE(secrets.contains(sandbox.ledger().user(store().user_data.user_id).session));
    for (const auto& secret : secrets) {
        for (const auto& [place, context] : places_of(secret))
            ADD_FAILURE() << secret << " in " << place << ": " << context;
    }
}

INSTANTIATE_TEST_SUITE_P(Tour, Secrets, testing::Bool(),
                         [](const auto& row) { return row.param ? "WithFailures" : "Smooth"; });

}  // namespace
}  // namespace test
