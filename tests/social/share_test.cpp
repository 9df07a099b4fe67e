/*
 * Checks what reaches the host when a text or a picture is shared, and what the player reads when
 * that fails. The popup is worked by taps, while pictures are shared by direct calls against a
 * sandbox server that counts the downloads. The host records its calls, and can be told to lack
 * one so that it refuses.
 */
#include <gmock/gmock.h>

#include "core/update/game_download.h"
#include "social/share/ui_share.h"
#include "social/share/wechat_share.h"
#include "support/panel_fixture.h"
#include "support/sandbox_fixture.h"

namespace {

using namespace hall;
using testing::ElementsAre;

class Share : public test::PanelFixture {
protected:
    // The keyword returns in the icon's path, "icon/hall.png", and the address is the link that is
    // shared.
    Share() {
        store().module_mask = module_bit::share_wechat;
        store().keyword = "hall";
        store().share_address = "http://a/?u={USERID}";
    }
};

TEST_F(Share, ThePopupSharesItsTextToTheChosenTarget) {
    const std::string text = "我用奖券兑换了10元话费，你也来试试吧！";
    UIShare::ShowShare(text);
    player.saves_screen("share");
    player.tap("share/btn_share.png");
    // The last argument is the chosen target: "1" as the popup opens, "0" after a tap on the other
    // picture. The popup passes the address on with its placeholder unfilled.
    EXPECT_THAT(host.last_call("share_wechat"), ElementsAre(text, text, "icon/hall.png", "http://a/?u={USERID}", "1"));
    // The old popup must be gone before the next one opens, or the taps could land on it.
    ASSERT_TRUE(player.waits_until_gone(text));

    UIShare::ShowShare("again");
    player.tap("wechat_disabled.png");
    player.tap("share/btn_share.png");
    EXPECT_EQ(host.last_call("share_wechat").back(), "0");
    ASSERT_TRUE(player.waits_until_gone("again"));

    host.lack("share_wechat");
    UIShare::ShowShare("refused");
    player.tap("share/btn_share.png");
    EXPECT_TRUE(player.waits_for("微信分享接口调用失败，请重试..."));
    EXPECT_TRUE(player.sees("wechat_enabled.png"));
}

TEST_F(Share, APictureIsDownloadedOnceForEachVersion) {
    test::TestSandbox sandbox;
    store().game_id = 7;
    store().share_url = sandbox.config().hall["share_v5.0"]["url"].asString();
    // No application runs here to drive the downloader, so the layer does it with its frames.
    layer()->schedule("downloads", 0.01f, [](float dt) { get_share_game_download()->update(dt); });
    const auto share = [](int version) {
        wechat_share::share_picture({4, "p_{GAMEID}.png", "v_{GAMEID}", version}, 1, {});
    };

    // The counts are running totals. Version 1 is downloaded once and reused, version 2 is
    // downloaded anew, and going back to version 1 fetches nothing, because a newer picture is
    // already stored.
    for (const auto& [version, downloads] : {std::pair{1, 1}, {1, 1}, {2, 2}, {1, 2}}) {
        // Otherwise the wait below would end at once on the call of the round before.
        host.forget_calls();
        share(version);
        ASSERT_TRUE(player.waits_until([this] { return !host.calls("share_wechat_image").empty(); }));
        EXPECT_THAT(host.last_call("share_wechat_image"), ElementsAre(folder / "files/share_wechat/p_7.png", "1"));
        EXPECT_EQ(sandbox.faults().count("/share/picture"), downloads);
    }
    // For a picture the placeholder is filled in, here with user 0, as nobody has logged on.
    EXPECT_EQ(sandbox.faults().received("/share/picture").back().text("value"), "http://a/?u=0");

    // The first attempt fails in the download and the second at the host. Neither counts as
    // shared, so the stored version stays at 2.
    sandbox.faults().add("/share/picture", test::Fault::reply(500), 1);
    share(3);
    EXPECT_TRUE(player.waits_for("分享失败(-2)"));
    host.lack("share_wechat_image");
    share(3);
    EXPECT_TRUE(player.waits_for("微信分享接口调用失败，请重试...."));
    EXPECT_EQ(store().get_config_int("v_7"), 2);
}

}  // namespace
