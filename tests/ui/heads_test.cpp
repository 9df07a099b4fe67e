/*
 * Checks which picture a head shows before, during and after its download: a figure chosen by sex,
 * a cached file or the new picture. The fixture's loopback server knows two pictures and answers
 * everything else with text. Downloads finish while a test pumps the game download's update, so a
 * test can look at a head before its download is taken in.
 */
#include "core/update/game_download.h"
#include "support/panel_fixture.h"
#include "support/sandbox_fixture.h"
#include "support/scripted_server.h"
#include "ui/kit/layout.h"
#include "ui/widgets/ui_custom_image_ex.h"

using namespace hall;
using test::ScriptedServer;

namespace {

class Heads : public test::PanelFixture {
protected:
    // User 1 is the player, whose own head follows a different rule off wifi. The placeholders are
    // filled for each head: user 2 with face 3 at size 120 asks for "/simplify/2-3.png", while
    // user 1 with face 1 at size 160 asks for "/original/1-1.png".
    Heads() {
        store().user_data.user_id = 1;
        store().url_table.push_back({url_id::head_download, "", server.url("/{STYLE}/{PNGNAME}")});
    }

    std::string cached(const std::string& name) const { return folder / ("files/head/" + name); }
    UICustomImage* add_head(int size, int user, int face, int sex = sex_id::male) {
        // Heads stand 180 apart, wider than the largest size used here, so they do not overlap.
        auto* head = ui::add(layer(), UICustomImage::create(), {100 + 180 * m_count++, 400});
        head->set_head(size, size, user, face, sex);
        return head;
    }
    // A download holds its image.
    static bool downloading(Ref* head) {
        // A new head still carries the reference of the autorelease pool. Once that is drained,
        // its parent holds one, and anything above it is the download's.
        Ref::drainAutoreleasePool();
        return head->getReferenceCount() > 1;
    }
    static void finish_downloads(Ref* head) {
        ASSERT_TRUE(
            test::repeat_until([] { get_share_game_download()->update(0); }, [=] { return !downloading(head); }));
    }

    // Declared before the server, whose threads read it, so it is built earlier and destroyed
    // later.
    const std::string picture = *FileUtils::instance().read("common_new/girl_big.png");
    ScriptedServer server{[this](const std::string& request) {
        const auto target = ScriptedServer::target_of(request);
        const bool known = target == "/simplify/2-3.png" || target == "/original/1-1.png";
        // The status is 200 for unknown targets too, so the broken content arrives as a download
        // that succeeded.
        return ScriptedServer::reply(200, known ? picture : "no picture");
    }};

private:
    int m_count = 0;
};

TEST_F(Heads, WithoutAFaceTheFigureGoesBySex) {
    // Face 0 means that there is nothing to fetch. Sizes 99 and 100 lie on either side of the step
    // from "min" to "big" figures, and both 2 and 7 fall to the unknown sex.
    const std::tuple<int, int, std::string> cases[] = {
        {99, 0, "girl_min"}, {100, 1, "boy_big"}, {160, 2, "unknow_sex_big"}, {60, 7, "unknow_sex_min"}};
    for (const auto& [size, sex, figure] : cases) {
        auto* head = add_head(size, 2, 0, sex);
        EXPECT_EQ(head->shownPicture(), "common_new/" + figure + ".png");
        EXPECT_NEAR(head->getWorldBounds().width, size, 0.01);
        EXPECT_FALSE(downloading(head));
        ui::add(layer(), UICustomImageEx::create(), {head->getPositionX(), 200})->set_head(size, size, 2, 0, sex);
    }
    EXPECT_TRUE(player.sees("common_new/no_color.png"));
    player.saves_screen("heads");
}

TEST_F(Heads, ThePreviousPictureStandsInUntilTheDownloadEnds) {
    // Only the picture of the user's former face, 2, is in the cache when face 3 is asked for.
    test::write_file(cached("2-2-big.png"), picture);
    auto* head = add_head(120, 2, 3);
    EXPECT_EQ(head->shownPicture(), cached("2-2-big.png"));
    finish_downloads(head);
    EXPECT_EQ(head->shownPicture(), cached("2-3-small.png"));
    EXPECT_NEAR(head->getWorldBounds().width, 120, 0.01);
    // The size is kept in whole KiB, rounded down: 2500 bytes would give "2".
    EXPECT_EQ(store().get_config_value("cache_size", "0"), std::to_string(picture.size() / 1024));

    // At 120 the small picture is enough and now cached, so nothing is fetched. At 160 the big one
    // is needed, and the small one stands in while it loads.
    EXPECT_FALSE(downloading(add_head(120, 2, 3)));
    auto* big = add_head(160, 2, 3);
    EXPECT_EQ(big->shownPicture(), cached("2-3-small.png"));
    EXPECT_TRUE(downloading(big));
}

TEST_F(Heads, AStaleOrBrokenDownloadIsNotShown) {
    auto* head = add_head(80, 2, 3);
    // The head changes hands while 2-3, a good picture, is on its way. That picture must not
    // appear on user 5, whose own download brings only text, so the figure remains.
    head->set_head(80, 80, 5, 1, sex_id::female);
    finish_downloads(head);
    EXPECT_EQ(head->shownPicture(), "common_new/girl_min.png");
    // A second head shows the figure too, so the broken content was not taken for a cached
    // picture.
    EXPECT_EQ(add_head(80, 5, 1)->shownPicture(), "common_new/boy_min.png");
}

TEST_F(Heads, OffWifiOnlyTheOwnHeadIsFetchedUnlessAllowed) {
    host.wifi = false;
    // With the setting at 0 and no wifi, another user's head starts no download, while user 1's
    // still does. Setting it to 1 lifts the limit for the others.
    store().set_bool_down_head(0);
    EXPECT_FALSE(downloading(add_head(80, 2, 3)));
    auto* own = add_head(160, 1, 1);
    finish_downloads(own);
    EXPECT_EQ(own->shownPicture(), cached("1-1-big.png"));
    store().set_bool_down_head(1);
    EXPECT_TRUE(downloading(add_head(80, 2, 3)));
}

TEST_F(Heads, TheSandboxServesItsSamplePlayers) {
    test::TestSandbox servers;
    // Replaces the whole table, so these heads go to the sandbox and not to the fixture's server.
    store().url_table = {{url_id::head_download, "", servers.url(url_id::head_download)}};
    auto *ann = add_head(160, test::ann_id, 1), *bob = add_head(96, test::bob_id, 2);
    auto* never_uploaded = add_head(96, test::ann_id, 3);
    for (auto* head : {ann, bob, never_uploaded}) finish_downloads(head);
    EXPECT_EQ(ann->shownPicture(), cached(std::to_string(test::ann_id) + "-1-big.png"));
    EXPECT_EQ(bob->shownPicture(), cached(std::to_string(test::bob_id) + "-2-small.png"));
    // The sandbox has no picture for this face, so the download ends and the figure stays; 96 is
    // below 100, hence "min".
    EXPECT_EQ(never_uploaded->shownPicture(), "common_new/boy_min.png");
    player.saves_screen("heads_downloaded");
}

}  // namespace
