/*
 * Tests two things against a local sandbox: guide actions, which are passed on in order once their
 * pictures are fetched, and signed claims, which the ledger grants once each. The guide tests push
 * actions as notifications, steer the picture downloads through the sandbox's faults and compare
 * the texts that come out. The claim tests send requests for one signed-in user and check the
 * reply codes and the balances.
 */
#include "account/guide/global_thread.h"

#include <gmock/gmock.h>

#include "account/rewards/signed_claim.h"
#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "core/tools/tools.h"
#include "core/update/game_download.h"
#include "support/panel_fixture.h"
#include "support/paths.h"
#include "support/sandbox_fixture.h"

namespace {

using namespace hall;
using test::ann_id, test::Fault;
using testing::ElementsAre, testing::IsEmpty;
using namespace std::string_literals;

class GuideActions : public test::PanelFixture {
protected:
    GuideActions() {
        get_share_global_thread();
        const auto note = [this](const Notification& action) { posted.push_back(action.text); };
        NotificationCenter::instance().addObserver(notification::thread_guide, {layer(), note});
        // Downloads move on from a layer's timer, so a test has to let frames run for its pictures
        // to arrive.
        layer()->schedule("downloads", 0.01f, [](float dt) { get_share_game_download()->update(dt); });
        // This answers for any picture that a test gives no fault of its own.
        sandbox.faults().add("/guide_img/", Fault::reply(200, picture));
    }

    // Returns the exact text posted, so a test can compare it with what is passed on. An empty
    // name leaves an address that ends in the folder, with no file to fetch.
    std::string push(const std::string& background, const std::string& ok = "") {
        const auto address = [this](const std::string& name) { return sandbox.web_url() + "/guide_img/" + name; };
        auto text = json_value::object({{"bg_url", address(background)}, {"ok_url", address(ok)}}).compact();
        NotificationCenter::instance().post(notification::push_action, text);
        return text;
    }
    bool waits_for_posts(std::size_t count) {
        return player.waits_until([&] { return posted.size() >= count; });
    }
    bool cached(const std::string& name) { return class_tools::file_exist(folder / ("files/guide_img/" + name)); }

    const std::string picture = test::read_file(test::build_path("resources/common_new/kong.png"));
    test::TestSandbox sandbox;
    std::vector<std::string> posted;
};

TEST_F(GuideActions, EachWaitsForItsPicturesAndForThoseBeforeIt) {
    const auto first = push("a.png", "sub/b.png");
    // Neither of these may come out at the other end, nor hold up the action pushed after them.
    for (const auto* unreadable : {"not json", R"({"bg_url": 5})"}) {
        NotificationCenter::instance().post(notification::push_action, unreadable);
    }
    const auto second = push("");
    // The second action needs no picture, yet it has to wait behind the first.
    EXPECT_THAT(posted, IsEmpty());
    ASSERT_TRUE(waits_for_posts(2));
    EXPECT_TRUE(cached("a.png") && cached("sub/b.png"));

    const auto from_cache = push("a.png");
    const auto escaping = push("../database.db", "/etc/x.png");
    // No frames run between these pushes and this check: a cached picture and names that lead out
    // of the folder are both passed on at once.
    EXPECT_THAT(posted, ElementsAre(first, second, from_cache, escaping));
    // The two requests are those for a.png and sub/b.png; the names that lead out of the folder
    // were not requested.
    EXPECT_EQ(sandbox.faults().count("/"), 2);
}

TEST_F(GuideActions, TheThirdFailureEndsTheWaitAndALatePictureCountsForNoOtherAction) {
    // Two failures leave the third attempt to bring the picture.
    sandbox.faults().add("/guide_img/flaky.png", Fault::reply(500), 2);
    const auto retried = push("flaky.png");
    ASSERT_TRUE(waits_for_posts(1));
    EXPECT_TRUE(cached("flaky.png"));

    // The route is what serves next.png at the end, when clearing all faults also removes the
    // fixture's own picture reply.
    sandbox.web().add(0, "/guide_img", [this](const auto&) { return sandbox::file_reply(picture); });
    sandbox.faults().add("/guide_img/lost.png", Fault::reply(404));
    for (const auto* held : {"/guide_img/late.png", "/guide_img/next.png"}) sandbox.faults().add(held, Fault::hold());
    // The third failure of lost.png has to release this action although late.png is still held.
    const auto incomplete = push("lost.png", "late.png");
    const auto next = push("next.png");
    ASSERT_TRUE(waits_for_posts(2));
    EXPECT_EQ(sandbox.faults().count("/guide_img/lost.png"), 3);

    sandbox.faults().clear("/guide_img/late.png");
    ASSERT_TRUE(player.waits_until([this] { return cached("late.png"); }));
    // The late picture gets time to do harm: if it were counted for the action now waiting, that
    // one would be posted here although next.png is still held.
    player.waits(0.1);
    EXPECT_THAT(posted, ElementsAre(retried, incomplete));
    sandbox.faults().clear();
    ASSERT_TRUE(waits_for_posts(3));
    EXPECT_THAT(posted, ElementsAre(retried, incomplete, next));
}

TEST_F(GuideActions, ACachedFileThatIsNoPictureIsFetchedAgain) {
    // One file is no picture at all, the other is the first half of a real one.
    for (const auto& spoilt : {"picture"s, picture.substr(0, picture.size() / 2)}) {
        test::write_file(folder / "files/guide_img/a.png", spoilt);
        // The count runs on through both rounds, so each round compares with its own start.
        const auto faults_before = sandbox.faults().count("/guide_img/a.png");
        push("a.png");
        // The target is worked out once, before waiting, so this also relies on the push not being
        // passed on at once.
        ASSERT_TRUE(waits_for_posts(posted.size() + 1));
        EXPECT_EQ(sandbox.faults().count("/guide_img/a.png"), faults_before + 1);
        EXPECT_EQ(test::read_file(folder / "files/guide_img/a.png"), picture);
    }
}

class SignedClaims : public test::PanelFixture {
protected:
    SignedClaims() {
        EXPECT_EQ(load_operator_settings(), "");
        // The ledger and the store have to hold the same session for the claims to count as this
        // user's.
        sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.session = "s1"; });
        store().user_data = {.user_id = ann_id, .session = "s1"};
        store().version = sandbox.config().newest_version;
        store().url_table = {{url_id::signed_award, "", sandbox.url(url_id::signed_award)}};
    }

    int claim(int type) {
        // 0 stands for no answer yet. Refusals and grants go to the same function, so the wait
        // ends with either.
        int code = 0;
        const auto keep = [&code](const WebReply& reply) { code = reply.code; };
        signed_claim(url_id::signed_award, type).on_refusal(keep).send(keep);
        EXPECT_TRUE(player.waits_until([&code] { return code != 0; }));
        return code;
    }

    test::TestSandbox sandbox;
};

TEST_F(SignedClaims, AreGrantedOnceAndOnlyUnderTheOperatorsKey) {
    const auto before = sandbox.ledger().user(ann_id);
    // The claim under another key is refused with 10. That the same type is granted further down
    // shows that a refusal does not use the award up.
    const auto key = std::exchange(get_operator_settings().award_key, "0123456789abcdef");
    EXPECT_EQ(claim(claim_type::comment), 10);
    get_operator_settings().award_key = key;

    for (const int type :
         {claim_type::timeline_share, claim_type::comment, claim_type::client_update, claim_type::beans_share}) {
        // The first claim of a type is granted with 1 and its repeat is turned down with 2.
        EXPECT_EQ(claim(type), 1) << type;
        EXPECT_EQ(claim(type), 2) << type;
    }
    // The sums cover the four granted claims, so a repeat that paid out again would show here.
    EXPECT_EQ(sandbox.ledger().user(ann_id).gold, before.gold + 6000);
    EXPECT_EQ(sandbox.ledger().user(ann_id).beans, before.beans + 20);
}

}  // namespace
