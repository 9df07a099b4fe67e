/*
 * Drives popups, message boxes, hints and the loading overlays with touches and timed waits, and
 * checks what is on screen and which callbacks ran. Callbacks made by note() append to the
 * fixture's `trace`, so one string shows both which of them ran and in what order. Most tests wait
 * 0.2 s or more after opening or closing to let the zoom end, while those about the zoom itself
 * act before it has.
 */
#include "support/panel_fixture.h"
#include "ui/panel.h"
#include "ui/popups/ui_control.h"
#include "ui/popups/ui_layer_enter.h"

using namespace hall;

namespace {

constexpr auto close_button = "common_new/popus_close.png", spinner = "common_new/loading/Loading.png";

class Popups : public test::PanelFixture {
protected:
    // The step is copied into the callback, so the callback may outlive the string it was made
    // from.
    Callback<> note(const std::string& step) {
        return [this, step] { trace += step; };
    }
    // Both ends of a touch, with no frame between or after them.
    static void touch(Node* node) {
        // The point is taken once, before the press, so press and release land on the same spot
        // even if the node changes when pressed.
        const Point point = node->getWorldBounds().centre();
        Director::instance().touches().begin(point);
        Director::instance().touches().end(point);
    }
    void touch_screen() { touch(layer()); }

    std::string trace;
};

TEST_F(Popups, AZoomRefusesItsOwnWayAndTheCloseButtonIsSilent) {
    auto* popup = ui::add(layer(), UIPopups::create());
    // Lies under the popup. "beneath" must never show up in the trace, because the open popup has
    // to keep the tap at this spot to itself.
    ui::add_button(layer(), "common_new/btn/btn_red_noimage.png", {100, 100}, note("beneath"));
    popup->set_open_callback(note("open "));
    popup->set_close_callback({popup, [&] {
                                   // The popup must already be hidden when its close callback
                                   // runs; "early" in the trace would show that it was not.
                                   trace += popup->isVisible() ? "early" : "closed";
                                   popup->removeFromParent();
                               }});
    EXPECT_TRUE(popup->openPopups(true));
    // An opening that is already under way refuses another one.
    EXPECT_FALSE(popup->openPopups(true));
    player.waits(0.2);
    player.tap_at({100, 100});
    player.saves_screen("popup");

    player.tap(close_button);
    player.waits(0.2);
    EXPECT_FALSE(popup->isVisible());
    // The close button hides the popup without running the close callback. closePopups(true) below
    // does run it.
    EXPECT_EQ(trace, "open ");

    // Opening with false does not run the open callback, so the final trace holds "open " only
    // once.
    popup->openPopups(false);
    player.waits(0.2);
    EXPECT_TRUE(popup->closePopups(true));
    player.waits(0.2);
    EXPECT_EQ(trace, "open closed");
}

// What is asked for during a zoom happens when it ends, in the order asked: the last wish is where the popup ends.
TEST_F(Popups, AWishDuringAZoomTakesEffect) {
    struct Case {
        std::vector<char> wishes;  // o open, c close, each 0.02 s after the last, starting with the popup still
        bool shown;
        std::string trace;
    };
    const std::vector<Case> cases{
        {{'o', 'c'}, false, "open closed "},
        {{'o', 'c', 'o'}, true, "open closed open "},
        {{'c', 'o'}, true, "closed open "},
        {{'o', 'o'}, true, "open "},
        {{'c', 'o', 'c'}, false, "closed open closed "},
    };
    for (const auto& [wishes, shown, expected] : cases) {
        trace.clear();
        auto* popup = ui::add(layer(), UIPopups::create());
        popup->set_open_callback(note("open "));
        popup->set_close_callback(note("closed "));
        // A case that starts with a close needs an open popup. Opening it with false leaves the
        // trace empty.
        if (wishes.front() == 'c') {
            popup->openPopups(false);
            player.waits(0.2);
        }
        for (const char wish : wishes) {
            if (wish == 'o') {
                popup->openPopups(true);
            } else {
                popup->closePopups(true);
            }
            // Short enough for the next wish to arrive during the zoom. For o, c, o the close
            // comes at 0.02 s and the open at 0.04 s; neither cuts the first zoom short, and the
            // trace becomes "open closed open ". A second open in a row adds nothing.
            player.waits(0.02);
        }
        // Long enough for the longest case, three zooms one after the other.
        player.waits(0.5);
        EXPECT_EQ(popup->isVisible(), shown) << expected;
        // A popup that ends up open must also take touches again.
        EXPECT_TRUE(!shown || popup->isTouchEnabled()) << expected;
        EXPECT_EQ(trace, expected);
        popup->removeFromParent();
    }

    // A close callback that takes the popup away ends what was still to come.
    auto* popup = ui::add(layer(), UIPopups::create());
    popup->set_close_callback({popup, [popup] { popup->removeFromParent(); }});
    popup->openPopups();
    player.waits(0.2);
    popup->closePopups(true);
    // Queued behind the close. The close callback removes the popup, so this opening must be given
    // up with it.
    popup->openPopups(true);
    player.waits(0.5);
    EXPECT_FALSE(player.sees(close_button));
}

// However many popups one run shows, what is fixed above them stays above them, and each scene counts anew.
TEST_F(Popups, ManyPopupsStayBeneathTheOperatorsGesture) {
    // Stands for a node fixed above all popups, at 998.
    ui::add_button(layer(), "common_new/btn/btn_red_noimage.png", {100, 100}, note("gesture"))->setZOrder(998);
    auto* older = ui::add(layer(), UIPopups::create());
    auto* popup = ui::add(layer(), UIPopups::create());
    // 300 rounds with two openings each make 600, besides the hints. An order that simply rose
    // with each of them would get close to 998 or pass it, yet the popup opened last must still
    // lie above the older one.
    for (int i = 0; i < 300; ++i) {
        UIHinting::ShowHinting("提示");
        older->openPopups();
        popup->openPopups();
        player.waits(0.12);
    }
    EXPECT_GT(popup->getZOrder(), older->getZOrder());
    player.tap_at({100, 100});
    EXPECT_EQ(trace, "gesture");

    start_next_scene();
    player.waits(0.1);
    auto* first = ui::add(layer(), UIPopups::create());
    first->openPopups();
    // The new scene starts again from the first order instead of going on from the count of the
    // last one.
    EXPECT_EQ(first->getZOrder(), class_global_data::first_popup_zorder);
}

TEST_F(Popups, TabsSwitchTheirPages) {
    // Copies an existing picture to the name under which the control will look for a tab's
    // picture. Only the names matter to the test, not what the pictures show.
    const auto lend = [&](const std::string& name, const std::string& picture) {
        test::write_file(folder / ("skin/common/" + name), *FileUtils::instance().read("common_new/" + picture));
    };
    // With this folder on the search path, "common/title/t0.png" resolves to the lent file.
    FileUtils::instance().addSearchPath(folder / "skin/");
    lend("title/t0.png", "popus_close.png");
    auto* popup = ui::add(layer(), UIControl::create());
    popup->SetSizeP({800, 460});
    popup->openPopups();
    player.waits(0.2);
    const auto insert = [&](int index) {
        const auto name = "t" + std::to_string(index);
        lend("title_btn/" + name + "_1.png", "loading/loading_again.png");
        lend("title_btn/" + name + "_2.png", "btn/btn_red_noimage.png");
        auto* page = Layout::create();
        ui::add_label(page, "第" + std::to_string(index) + "页", 30, {149, 83, 40});
        popup->InsertItem(index, name, page, {});
    };

    // A single tab shows its title picture and no tab button. Once a second one is inserted, the
    // buttons take the title's place.
    insert(0);
    EXPECT_TRUE(player.sees("common/title/t0.png"));
    EXPECT_FALSE(player.sees("common/title_btn/t0_2.png"));
    // Inserted out of order and with a gap at 3. Page 1, the last one put in, is then on screen.
    for (int index : {4, 2, 1}) insert(index);
    EXPECT_FALSE(player.sees("common/title/t0.png"));
    EXPECT_TRUE(player.sees("第1页"));

    player.tap("common/title_btn/t4_1.png");
    EXPECT_TRUE(player.sees("第4页"));
    EXPECT_FALSE(player.sees("第1页"));
    // The picture ending in _1 is the tab at rest and the one ending in _2 the selected tab, so
    // the tap swaps one for the other.
    ASSERT_TRUE(player.sees("common/title_btn/t4_2.png"));
    EXPECT_EQ(player.find("common/title_btn/t4_2.png")->getPositionX(), -73);
    player.saves_screen("tabs");

    // No tab was inserted at 3. The index is taken over all the same, while page 4 stays on
    // screen.
    popup->SwitchItem(3);
    EXPECT_EQ(popup->GetCurrItem(), 3);
    EXPECT_TRUE(player.sees("第4页"));
}

TEST_F(Popups, TheFirstAnswerToAQuestionIsFinal) {
    // Run both ways because OK works differently when it does not close the box: its callback
    // could then run without waiting for any closing.
    for (const bool close_on_ok : {true, false}) {
        trace.clear();
        UIMessageBoxEx::ShowMessageBox({.text = "旧问题", .on_ok = note("old")});
        player.waits(0.2);
        // A question without on_cancel has no cancel button.
        EXPECT_FALSE(player.sees("取消"));
        // The first question has finished its zoom by now, so this one replaces it, callbacks
        // included.
        UIMessageBoxEx::ShowMessageBox({.text = "您的金币不足，无法进入该房间，是否前往商城充值？",
                                        .on_ok = note("ok"),
                                        .on_cancel = note("cancel"),
                                        .close_on_ok = close_on_ok});
        player.waits(0.5);

        // Looked up before cancel is touched, while the box is sure to be still on screen.
        auto* ok = player.find("确定");
        touch(player.find("取消"));
        touch(ok);
        // The answer is fixed by the first touch, but its callback runs only after the box has
        // closed.
        EXPECT_EQ(trace, "");
        player.waits(0.3);
        EXPECT_EQ(trace, "cancel");
    }
}

TEST_F(Popups, AQuestionDuringTheZoomIsDroppedWhole) {
    UIMessageBoxEx::ShowMessageBox({.text = "留下", .ok_text = "重试", .on_ok = note("ok "), .close_on_ok = false});
    // Comes while the first box is still zooming in, so neither its text nor its callback may
    // replace those of the first.
    UIMessageBoxEx::ShowMessageBox({.text = "丢弃", .on_ok = note("dropped")});
    // With close_on_ok false the box stays up, and each tap runs the callback again.
    player.tap("重试");
    player.tap("重试");
    player.waits(0.3);
    EXPECT_EQ(trace, "ok ok ");
    EXPECT_TRUE(player.sees("留下"));
}

TEST_F(Popups, AHintStaysItsTimeAndALongOneScrolls) {
    UIHinting::ShowHinting("第一条");
    player.waits(3);
    UIHinting::ShowHinting("成功存入 10,0000 金币");
    player.waits(3);
    // An empty hint neither replaces the one on screen nor gives it more time: that one is gone 3
    // + 1.1 = 4.1 s after it was shown.
    UIHinting::ShowHinting("");
    EXPECT_TRUE(player.sees("成功存入"));
    player.saves_screen("hint");
    player.waits(1.1);
    EXPECT_FALSE(player.sees("成功存入"));

    UIHinting::ShowHinting("这是一条很长很长的提示，长得一行放不下，所以它要慢慢地滚动");
    player.waits(1);
    auto* label = player.find("这是一条");
    ASSERT_TRUE(label);
    // After 1 s the long text still stands at its beginning. At 6 s it is still up, longer than a
    // short hint stays, and its right end has scrolled to 430.
    EXPECT_NEAR(label->getBoundingBox().x, 0, 0.1);
    player.waits(5);
    EXPECT_TRUE(label->isShown() && player.find("这是一条"));
    EXPECT_NEAR(label->getBoundingBox().right(), 430, 0.1);
}

TEST_F(Popups, TheOverlayCanBeTappedAwayOnlyAfterAWhile) {
    for (const bool listens : {true, false}) {
        UILoading::ShowLoading(true);
        player.waits(2);
        // Showing the overlay again starts its time anew. Counted from the first call, the touch
        // at 2 + 2.8 = 4.8 s would already have dismissed it.
        UILoading::ShowLoading(true, "正在登录...", listens ? note("dismissed") : nullptr);
        // With a listener the touch at 2.8 s is refused and the one at 3.2 s dismisses; without
        // one the two touches come at 4.8 s and 5.2 s.
        player.waits(listens ? 2.8 : 4.8);
        touch_screen();
        EXPECT_TRUE(player.sees("正在登录..."));
        player.saves_screen("overlay");
        player.waits(0.4);
        touch_screen();
        EXPECT_FALSE(player.sees(spinner));
        // The trace is not cleared between the rounds, so the same value in the second shows that
        // nothing was added.
        EXPECT_EQ(trace, "dismissed");
    }
}

TEST_F(Popups, TheEnterPopupHidesAtOnce) {
    EXPECT_TRUE(UILayerEnter::ShowLayerEnter(true));
    UILayerEnter::Instance()->setTextEx("正在进入房间...");
    player.waits(0.2);
    EXPECT_TRUE(player.sees("正在进入房间..."));
    player.saves_screen("enter_room");
    UILayerEnter::ShowLayerEnter(false);
    // No frame runs after the call, so the popup must be gone without a closing zoom.
    EXPECT_FALSE(player.sees(spinner));
}

}  // namespace
