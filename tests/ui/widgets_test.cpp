/*
 * Checks the widgets by the text, sizes, positions and visibility they end up with, and the
 * effects by what is left on screen after a while. Text widths depend on the font, so the label
 * tests measure their limits with width_of() instead of writing them down. The wrapping test goes
 * further and compares the label with a slow reference that measures each line from scratch.
 * Longer animations are followed by adding up waits, so the times in a test count on from one
 * another.
 */
#include "support/panel_fixture.h"
#include "ui/effects/ui_barrage.h"
#include "ui/effects/ui_gold_rain.h"
#include "ui/panel.h"
#include "ui/widgets/characters.h"
#include "ui/widgets/ui_button_ex.h"
#include "ui/widgets/ui_clipping_node.h"
#include "ui/widgets/ui_load_animation.h"
#include "ui/widgets/ui_tips.h"

#include <random>

using namespace hall;

namespace {

constexpr auto red_button = "common_new/btn/btn_red_noimage.png";
// The value holds opacity, red, green and blue, two hex digits each: 0x80ff0000 is red at opacity
// 0x80.
const std::string green = "<color value=0xff00ff00>", faint_red = "<color value=0x80ff0000>";

// Measured at the default font size and cut down to a whole number, so callers add 1 or 2 when a
// text has to fit.
int width_of(const std::string& text) { return static_cast<int>(Label::create(text)->getSize().width); }

using Widgets = test::PanelFixture;

TEST_F(Widgets, AButtonShrinksWithItsContent) {
    int taps = 0;
    auto* button = ui::add_button(layer(), red_button, {300, 300}, [&] { ++taps; });
    auto* icon = ui::add_image(button, "common_new/boy_min.png");
    icon->setScale(0.5);
    auto& touches = Director::instance().touches();
    touches.begin({300, 300});
    // The press shrinks the icon from its own scale, 0.5 * 0.9 = 0.45, instead of setting a fixed
    // one, and the release must bring back 0.5 and not 1.
    EXPECT_FLOAT_EQ(icon->getScaleX(), 0.45f);
    // The tap counts on release, not on the press.
    EXPECT_EQ(taps, 0);
    touches.end({300, 300});
    EXPECT_FLOAT_EQ(icon->getScaleX(), 0.5f);
    ui::set_enabled(button, false);
    player.tap_at({300, 300});
    EXPECT_EQ(taps, 1);
}

TEST_F(Widgets, ALabelFitsWholeCharacters) {
    const std::string text = "一二三四五六七八";
    // A text must be narrower than the limit to stay whole: one more than its width is enough, its
    // width cut to a whole number is not. However small the limit, one character is kept before
    // the dots. An unknown mode such as 9 leaves the text as it is.
    const struct {
        int mode, width;
        std::string shown;
    } cases[] = {
        {text_fit::cut_end, width_of(text) + 1, text},
        {text_fit::cut_end, width_of(text), "一二三四五六七..."},
        {text_fit::cut_front, width_of("...六七八") + 2, "...六七八"},
        {text_fit::cut_middle, width_of("一二...七八") + 2, "一二...七八"},
        {text_fit::cut_middle, 1, "一..."},
        {text_fit::wrap, width_of("一二三") + 2, "一二三\n四五六\n七八"},
        {9, 1, text},
    };
    auto* label = UILabelEx::create();
    // The same label goes through all cases, so each result must come from the text passed in and
    // not from what was shown before.
    for (const auto& [mode, width, shown] : cases) {
        label->setTextEx(text, width, mode);
        EXPECT_EQ(label->getText(), shown);
    }
    // The text ends in the first two bytes of a three-byte character. Cutting goes by characters,
    // so the emoji that stays is not split.
    label->setTextEx("😀😀\xE4\xB8", 1, text_fit::cut_end);
    EXPECT_EQ(label->getText(), "😀...");
    // Trying every length of this one would take minutes.
    label->setTextEx(std::string(200'000, 'W'), width_of("WW...") + 2, text_fit::cut_end);
    EXPECT_EQ(label->getText(), "WW...");

    auto* button = UIButtonEx::create();
    button->loadTextureNormal(red_button);
    button->setTitleText(text + text);
    EXPECT_TRUE(button->getTitleText().ends_with("..."));
}

// A line measured as it grows is as wide as the same line laid out alone, to the last bit, whatever bytes it holds.
TEST_F(Widgets, ALabelWrapsAsWhenEachLineIsLaidOutAlone) {
    // Includes broken UTF-8: \xFF never occurs in valid text, and "\xE4" followed by "\xB8\xAD"
    // joins up into 中, so the meaning of a byte can depend on the next piece.
    const std::string_view pieces[] = {"a", "W", "i", " ", "中", "😀", "\n", "\t", "\xE4", "\xB8\xAD", "\xFF", "é"};
    const auto wrapped_alone = [](const std::vector<std::string>& characters, float width, int size) {
        std::string line, wrapped;
        for (const auto& character : characters) {
            line += character;
            // A line exactly as wide as the limit stays whole. When a character makes it too wide,
            // the break goes before that character, which then starts the next line.
            if (Label::create(line, size)->getTextSize().width > width) {
                wrapped += '\n';
                line = character;
            }
            wrapped += character;
        }
        return wrapped;
    };
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(5);
    auto* label = UILabelEx::create();
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (auto count = random() % 40; count > 0; --count) text += pieces[random() % std::size(pieces)];
        const auto size = static_cast<int>(10 + random() % 30), width = static_cast<int>(random() % 200);
        label->setFontSize(size);
        label->setTextEx(text, width, text_fit::wrap);
        const auto characters = ui::split_characters(text);
        const bool fits = Label::create(text, size)->getTextSize().width < static_cast<float>(width);
        // Text that fits, or that has fewer than two characters, is never broken, so the reference
        // is not asked.
        const auto shown =
            fits || characters.size() < 2 ? text : wrapped_alone(characters, static_cast<float>(width), size);
        EXPECT_EQ(label->getText(), shown) << text << " at " << width;

        GrowingTextWidth growing(size);
        for (std::size_t length = 0; length < text.size(); ++length) {
            // Fed byte by byte, so it passes through states in which a character is incomplete.
            // The width must equal that of the same prefix laid out at once, with no tolerance, or
            // a break could move.
            growing.append(text.substr(length, 1));
            const auto prefix = text.substr(0, length + 1);
            EXPECT_EQ(growing.width(), TextLayout::of(prefix, size).size.width) << prefix;
        }
    }
    // A hundred thousand characters took a minute.
    label->setFontSize(20);
    label->setTextEx(std::string(100'000, 'W'), width_of("WWWW") + 1, text_fit::wrap);
    // Four letters fit on a line, which makes 100,000 / 4 = 25,000 lines with a break between each
    // two: 24,999 added characters.
    EXPECT_EQ(label->getText().size(), 100'000 + 100'000 / 4 - 1);
}

TEST_F(Widgets, RichTextColoursWrapsAndReusesItsLabels) {
    auto* text = UIRichText::create("Arial", 20, {1, 2, 3}, 105, 30);
    // A colour holds until the next tag. The "<" before 丙 opens no tag and stays in the text.
    text->setText("甲\n" + green + "乙" + faint_red + "<丙");
    ASSERT_EQ(text->m_the_items.size(), 3u);
    EXPECT_EQ(text->m_the_items[0]->getColor(), (Color{1, 2, 3}));
    EXPECT_EQ(text->m_the_items[1]->getColor(), (Color{0, 255, 0}));
    EXPECT_EQ(text->m_the_items[2]->getOpacity(), 0x80);
    EXPECT_EQ(text->m_the_items[2]->getText(), "<丙");

    text->setText("一二三" + green + "四五六七");
    ASSERT_EQ(text->m_the_items.size(), 7u);
    // At 20 wide each, five characters fill 100 of the 105 and a sixth would need 120. Item 5
    // therefore starts the second line, at x = 0 and y = -2 * 30 = -60.
    EXPECT_EQ(text->m_the_items[5]->getPosition(), Point(0, -60));
    EXPECT_EQ(text->getSize(), Size(100, 60));

    // Neither is a tag, the first because of its capital hex digits and the second because it is
    // never closed, so both are shown as written.
    for (const auto* literal : {"<color value=0xFF00ff00>a", "a<color value=0xff00ff00"}) {
        text->setText(literal);
        ASSERT_EQ(text->m_the_items.size(), 1u);
        EXPECT_EQ(text->m_the_items[0]->getText(), literal);
        EXPECT_EQ(text->getSize().width, 105);
    }
    text->setText("\n");
    EXPECT_TRUE(text->m_the_items.empty());
    // An empty text hides the labels but keeps them as children for reuse; seven is the most that
    // any text above needed.
    EXPECT_EQ(text->getChildren().size(), 7u);
}

TEST_F(Widgets, ABubbleStaysUntilItsTextHasBeenRead) {
    const std::string texts[] = {"你好", "快点吧", "打得" + green + "真好",
                                 "不要走，我们决战到天亮，谁走谁是小狗，说好了啊"};
    std::vector<UITips*> bubbles;
    for (int type = 0; type < 4; ++type) {
        bubbles.push_back(ui::add(layer(), UITips::create(), {500, 500 - 100 * type}));
        // The first bubble gets 0 where the others get 1. It alone is still checked as visible at
        // the end, after 4 + 0.5 + 1.5 = 6 s.
        bubbles.back()->showTips(true, texts[type], type, type == 0 ? 0 : 1, 300);
    }
    EXPECT_EQ(bubbles[0]->getSize().width, 120);
    EXPECT_EQ(bubbles[1]->getSize().width, 144);
    player.saves_screen("bubbles");
    player.waits(4);
    EXPECT_FALSE(bubbles[1]->isVisible());
    // The long text has to scroll, so its bubble outlasts the short one, which is gone by now.
    EXPECT_TRUE(bubbles[3]->isVisible());
    player.waits(0.5);
    // The end of a long text comes to rest inside the bubble, clear of the tail's side of its border.
    const float end = player.find(texts[3])->getWorldBounds().right(), side = bubbles[3]->getWorldBounds().right();
    EXPECT_GT(end, side - 25);
    EXPECT_LT(end, side - 15);
    player.waits(1.5);
    EXPECT_FALSE(bubbles[3]->isVisible());
    EXPECT_TRUE(bubbles[0]->isVisible());
}

TEST_F(Widgets, AnEditBoxTakesTextUnlessLocked) {
    auto* box = ui::add_edit_box(layer(), "请输入", 28, {185, 143, 89}, {340, 50}, {100, 100});
    box->setMaxLength(4);
    player.type("请输入", "123456");
    EXPECT_EQ(box->getText(), "1234");
    // A tap outside ends the editing. Otherwise the box would still have the focus from the
    // typing, and the last check would say nothing about the lock.
    player.tap_at({600, 500});
    box->setTouchEnabled(false);
    player.tap_at({200, 120});
    EXPECT_EQ(EditBox::focused(), nullptr);
}

TEST_F(Widgets, AClippingNodeShowsItsPictureOnlyThroughHoles) {
    // Whole screenshots are compared, so a single changed pixel counts.
    const auto screen = [] { return Director::instance().screenshot().pixels; };
    const auto empty = screen();
    auto* clip = ui::add(layer(), UIClippingNode::create(Sprite::create("common_new/boy_big.png")), {100, 100});
    EXPECT_TRUE(screen() == empty);
    // The clipping node's children are its holes. This one lies beside the picture and uncovers
    // nothing, while the one at {50, 50} overlaps it.
    ui::add(clip, Sprite::create("common_new/clipping.png"), {200, 0});
    EXPECT_TRUE(screen() == empty);
    ui::add(clip, Sprite::create("common_new/clipping.png"), {50, 50});
    EXPECT_FALSE(screen() == empty);
}

TEST_F(Widgets, TheLoadingBlockOffersToTryAgain) {
    auto* block = ui::add(layer(), UILoadAnimation::create(), {300, 300});
    // The block only reports the tap; the callback has to switch it back to spinning.
    block->setbtnCallback([block] { block->switchType(UILoadAnimation::spinning); });
    block->switchType(UILoadAnimation::try_again);
    EXPECT_FALSE(player.sees("common_new/loading/Loading.png"));
    player.tap("common_new/loading/loading_again.png");
    EXPECT_TRUE(player.sees("common_new/loading/Loading.png"));
}

TEST_F(Widgets, EffectsPlayOutAndLeaveNothingBehind) {
    UIGoldRain::ShowGoldRain();
    for (const auto* text : {"弹幕一", "弹幕二", "弹幕三"}) UIBarrage::ShowUIBarrage(text);
    player.waits(0.8);
    EXPECT_TRUE(player.sees("弹幕一"));
    // The texts set off one after another: at 0.8 s only the first is out, and at 0.8 + 1.8 = 2.6
    // s all three are.
    EXPECT_FALSE(player.sees("弹幕二"));
    player.saves_screen("effects");
    player.waits(1.8);
    std::vector<float> lanes;
    for (const auto* text : {"弹幕一", "弹幕二", "弹幕三"}) {
        ASSERT_TRUE(player.sees(text));
        const float y = player.find(text)->getWorldBounds().y;
        // Each text is compared with all those before it, so no two may share a lane or overlap.
        for (const float other : lanes) EXPECT_GT(std::abs(y - other), 31.9);
        lanes.push_back(y);
    }

    player.waits(12);
    EXPECT_FALSE(ui::find_instance<UIBarrage>()->isVisible());
    // The coins stay children of the rain after it ends. What counts is that each is hidden and
    // runs no action, so they cost no further work in a frame.
    for (Node* coin : ui::find_instance<UIGoldRain>()->getChildren()) {
        EXPECT_FALSE(coin->isVisible() || coin->runningActionCount() > 0);
    }
}

}  // namespace
