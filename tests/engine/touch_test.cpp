/*
 * Drives widgets with simulated fingers, keys and typing, and checks who receives a touch, how it
 * ends and where the widget comes to rest. Pads append the end of their touches to one shared
 * string, which tap and drag return and empty, so an expectation sees one gesture. Movement that
 * goes on after the finger lifts, such as gliding or bouncing, needs player.waits before positions
 * are compared.
 */
#include <gmock/gmock.h>

#include "engine/widgets/button.h"
#include "engine/widgets/edit_box.h"
#include "engine/widgets/page_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/table_view.h"
#include "support/stage.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Touching : public test::Stage {
protected:
    // Notes how its touches end: "a" for ended, "a!" for cancelled.
    Layout* pad(const std::string& name, Rect bounds, Node* parent = nullptr) {
        auto* layout = place(Layout::create(), bounds.origin(), parent);
        layout->setSize(bounds.size());
        layout->setTouchEnabled(true);
        layout->setTouchListener([this, name](Widget*, TouchEvent event) {
            if (event == TouchEvent::ended) m_heard += name;
            if (event == TouchEvent::cancelled) m_heard += name + "!";
        });
        return layout;
    }
    std::string tap(Point point) { return drag(point, point); }
    std::string drag(Point from, Point to) {
        player.drag(from, to);
        // Taking the string and clearing it in one step keeps one gesture's notes out of the next
        // result.
        return std::exchange(m_heard, {});
    }

private:
    std::string m_heard;
};

TEST_F(Touching, TheTopmostVisibleTouchableWidgetTakesTheTouch) {
    pad("below", {0, 0, 400, 400});
    auto* parent = place(Layout::create(), {});
    auto* child = pad("child", {100, 100, 50, 50}, parent);
    EXPECT_EQ(tap({120, 120}), "child");
    // A widget that is not bright still takes touches.
    child->setBright(false);
    EXPECT_EQ(tap({120, 120}), "child");
    EXPECT_EQ(drag({120, 120}, {300, 300}), "child!");
    // The parent was given no size, so clipping to it cuts the child away at {120, 120} and the
    // touch falls through to the pad below.
    parent->setClippingEnabled(true);
    EXPECT_EQ(tap({120, 120}), "below");
    parent->setClippingEnabled(false);
    parent->setVisible(false);
    EXPECT_EQ(tap({120, 120}), "below");
    parent->setVisible(true);
    // Without a listener the child still swallows the touch, so "below" stays silent as well.
    child->setTouchListener({});
    EXPECT_EQ(tap({120, 120}), "");
}

TEST_F(Touching, AWidgetThatFollowsTheFingerGetsEnded) {
    auto* bubble = pad("", {100, 100, 20, 20});
    TouchEvent last{};
    bubble->setTouchListener([&](Widget* sender, TouchEvent event) {
        last = event;
        // The finger went down 10 points inside the bubble's corner. Subtracting the same 10 keeps
        // it there during the move.
        if (event == TouchEvent::moved) sender->setPosition(sender->getTouchMovePos() - Point{10, 10});
    });
    player.drag({110, 110}, {900, 500}, 0.05);
    EXPECT_EQ(last, TouchEvent::ended);
    EXPECT_EQ(bubble->getTouchStartPos(), Point(110, 110));
    EXPECT_EQ(bubble->getTouchEndPos(), Point(900, 500));
}

TEST_F(Touching, AHandlerMayDestroyItsSceneAtAnyEvent) {
    for (const auto when : {TouchEvent::began, TouchEvent::moved, TouchEvent::ended}) {
        const WeakRef<Widget> widget = pad("", {0, 0, 100, 100});
        widget->setTouchListener([when](Widget*, TouchEvent event) {
            if (event == when) Director::instance().removeCurrScene();
        });
        player.drag({10, 10}, {50, 50});
        // The weak reference turns empty once the widget is destroyed, which shows that nothing
        // kept the scene alive after the drag.
        EXPECT_FALSE(widget);
        // The handler removed the stage, so the next round needs a new one.
        scene = player.opens_stage();
    }
}

TEST_F(Touching, DraggingAScrollViewCancelsThePressAndTellsEachPullOnce) {
    auto* view = place(ScrollView::create(), {});
    view->setSize({200, 400});
    view->setBounceEnabled(true);
    // The width of 10 is raised to the view's own 200, while the height stays 1000.
    view->setInnerContainerSize({10, 1000});
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 1000));
    std::vector<ScrollEvent> pulls;
    view->setScrollListener([&](ScrollView*, ScrollEvent event) {
        if (event != ScrollEvent::scrolled) pulls.push_back(event);
    });
    pad("row", {0, 900, 200, 100}, view);

    // A move of 3 points still counts as a press. The 200 points of the next drag make it a scroll
    // and cancel the row.
    EXPECT_EQ(drag({50, 350}, {53, 353}), "row");
    EXPECT_EQ(drag({50, 350}, {50, 150}), "row!");
    player.waits(2);
    // The top is at 400 - 1000 = -600. The drag pulled beyond it, and the view has sprung back.
    EXPECT_EQ(view->getContentOffset().y, -600);

    drag({50, 100}, {50, 200});
    player.waits(3);
    // The finger alone carries the offset from -600 to -500, so a value above -480 must come from
    // gliding.
    EXPECT_GT(view->getContentOffset().y, -480) << "it glides on";
    // Jumps to an edge are not pulls and must add nothing to the list.
    view->jumpToBottom();
    view->jumpToTop();
    view->jumpToBottom();
    drag({50, 100}, {50, 300});
    player.waits(2);
    EXPECT_EQ(view->getContentOffset().y, 0);
    EXPECT_THAT(pulls, ElementsAre(ScrollEvent::pulled_top, ScrollEvent::pulled_bottom));
}

TEST_F(Touching, APageViewComesToRestOnAPage) {
    auto* pages = place(PageView::create(), {});
    pages->setSize({300, 200});
    for (const char* text : {"one", "two"}) {
        auto* page = Layout::create();
        place(Label::create(text), {150, 100}, page);
        pages->addPage(page);
    }
    // 30 points are too few to turn a 300 point page, 150 are enough. The second -150 finds no
    // further page and springs back to "two".
    for (const auto& [distance, text] : {std::pair(-30, "one"), {-150, "two"}, {-150, "two"}, {140, "one"}}) {
        player.drag({155, 100}, {155 + distance, 100});
        player.waits(1);
        EXPECT_EQ(player.screen_contents(), std::string("[") + text + "] ");
    }
}

TEST_F(Touching, ATableViewReusesCellsAndTakesNoTouchFromUnderAPopup) {
    auto* table = place(TableView::create({200, 200}, 50), {});
    int built = 0;
    std::vector<int> tapped;
    table->setCellFiller([&](Layout* cell, int index) {
        // A cell that already has a child is being reused, so the counter rises for new cells
        // alone.
        if (cell->getChildren().empty()) place(Label::create(), {100, 25}, cell)->setTag(++built);
        static_cast<Label*>(cell->getChildren()[0].get())->setText("row " + std::to_string(index));
    });
    table->setCellListener([&](Layout*, int index) { tapped.push_back(index); });
    table->reloadData(1000);
    player.tap("row 999");
    table->jumpToBottom();
    // Index 0 is the lowest row, so after the jump a tap at height 10 hits it.
    player.tap_at({100, 10});
    player.drag({100, 190}, {100, 20});
    // Four rows of 50 fill the height of 200, and a fifth shows while the table is between rows.
    EXPECT_LE(built, 5);
    pad("popup", {0, 0, 500, 500});
    EXPECT_EQ(tap({100, 100}), "popup");
    EXPECT_THAT(tapped, ElementsAre(999, 0));
}

TEST_F(Touching, OnlyTheFingerMakesASliderFire) {
    auto* slider = place(Slider::create(), {200, 100});
    slider->setSize({200, 40});
    int events = 0;
    slider->setChangeListener([&] { ++events; });
    slider->setPercent(30);
    EXPECT_EQ(events, 0);
    player.drag({110, 100}, {250, 300});
    // The slider spans 100 to 300, so x = 250 gives 150 / 200 = 75 percent. The finger keeps its
    // hold although it ends far above the slider.
    EXPECT_EQ(slider->getPercent(), 75);
    EXPECT_GT(events, 0);
}

TEST_F(Touching, AnEditBoxFiltersLimitsAndHidesWhatIsTyped) {
    auto* box = place(EditBox::create({300, 40}), {200, 100});
    box->setPlaceHolder("请输入");
    box->setMaxLength(4);
    player.type("请输入", "你好\n世界啊");
    // The line break is dropped before the limit of 4 applies, and the limit counts characters,
    // not bytes.
    EXPECT_EQ(box->getText(), "你好世界");

    box->setInputMode(InputMode::phone);
    box->setInputFlag(InputFlag::password);
    // The box is found by what it displays, four dots for four characters. Phone mode then drops
    // the letter and the space.
    player.type("●●●●", "1a3 8");
    EXPECT_EQ(box->getText(), "138");
    player.tap("●●●");
    // Text still being composed is not part of the box's text.
    box->setComposition("ni");
    EXPECT_EQ(box->getText(), "138");
    // A hidden box must give up the focus, which happens in the time that follows.
    box->setVisible(false);
    player.waits(0.1);
    EXPECT_FALSE(EditBox::focused());
}

TEST_F(Touching, TheBackKeyGoesToTheGroupWithTheKeypad) {
    struct Root : TouchGroup {
        void keyBackClicked() override { ++presses; }
        int presses = 0;
    };
    auto* root = place(make<Root>(), {});
    // The keypad is not enabled yet, so this press does not count.
    player.presses_back();
    root->setKeypadEnabled(true);
    player.presses_back();
    EXPECT_EQ(root->presses, 1);
}

}  // namespace
