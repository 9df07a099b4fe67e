// What the shop and the VIP shop show for an operator's configuration. Purchases are in journey/shop_test.cpp.
#include "shop/vip/ui_vip_shop.h"
#include "shop/window/ui_shop.h"
#include "support/panel_fixture.h"

namespace hall {
namespace {

// Each test starts with the shop as the only module, and widens or replaces the mask before it
// opens a window.
class ShopWindow : public test::PanelFixture {
protected:
    ShopWindow() { store().module_mask = module_bit::shop; }
    // The text or picture must be on screen already, because the node found is used unchecked.
    float x_of(const std::string& what) { return player.find(what)->getWorldBounds().centre().x; }
};

TEST_F(ShopWindow, ModulesDecideWhatCanBeOpened) {
    store().module_mask = module_bit::prop_shop;
    EXPECT_FALSE(UIShop::ShowShop(true));
    // Goes past the refusal above to the window itself, which must still not appear.
    UIShop::Instance()->SwitchItem(shop_tab::gold);
    // Gives a window time to open, so that its absence below means something.
    player.waits(0.2);
    EXPECT_FALSE(player.sees("shop/gui.png"));

    store().module_mask = module_bit::shop;
    // The prop tab is asked for while its module is off, and the lit title of the gold tab is what
    // comes up.
    UIShop::ShowTab(shop_tab::prop);
    EXPECT_TRUE(player.waits_for("btn_title_gold_2.png"));
    for (const auto* absent : {"btn_title_prop", "btn_title_beans", "btn_manual.png"})
        EXPECT_FALSE(player.sees(absent));

    store().can_pay = false;
    EXPECT_FALSE(UIVipShop::ShowVipShop(true));
}

TEST_F(ShopWindow, ItemsPastTheSixteenthCanBeScrolledTo) {
    // Adds to the mask, because the loop below needs the ingot tab as well as the prop tab.
    store().module_mask |= module_bit::prop_shop;
    // The first recharge stands in the same list as the ingot products, yet neither tab may show
    // it.
    store().products = {{.name = "首充", .kind = product_kind::first_recharge}};
    for (int i = 1; i <= 21; ++i) {
        const auto name = "第" + std::to_string(i) + "件";
        store().products.push_back({.name = name, .kind = product_kind::ingot, .icon = 1});
        store().prop_shop.push_back({.prop_name = name, .logo = fund_id::small_bugle});
    }
    for (const int tab : {shop_tab::ingot, shop_tab::prop}) {
        UIShop::ShowTab(tab);
        player.waits(0.2);
        EXPECT_FALSE(player.sees("首充"));
        EXPECT_FALSE(player.sees("caption_back_2.png"));
        // The last item has to be out of sight at first, or the drags would prove nothing.
        EXPECT_FALSE(player.sees("第21件"));
        const auto middle = visible_size().centre();
        // Up is positive, so each drag pushes the list up by 300 units, and four of them by as
        // much as 1200.
        for (int i = 0; i < 4; ++i) player.drag(middle - Point{0, 150}, middle + Point{0, 150});
        EXPECT_TRUE(player.waits_for("第21件"));
    }
}

TEST_F(ShopWindow, EachVipLevelStandsUnderItsOwnHead) {
    // Prop 1004 has a name here and prop 9 has none, so the gold level lists "喇叭X3" and leaves out
    // the "X1" of prop 9.
    store().props = {{.id = 1004, .name = "喇叭"}};
    store().vip_levels = {
        {.id = fund_id::vip_gold, .name = "黄金", .gold = 111, .price = 188, .prop = {{9, 1}, {1004, 3}}},
        {.id = fund_id::vip_diamond, .gold = 222, .price = 999}};
    // Exactly the price of the gold level, which is enough to reach the question about the
    // purchase.
    store().user_data.ingot = 188;
    UIVipShop::ShowVipShop(true);
    player.waits(0.2);
    // A cell belongs to a head when their middles are at most 2 units apart.
    for (const auto* cell : {"111", "喇叭X3", "188元宝"}) EXPECT_NEAR(x_of(cell), x_of("vip_2.png"), 2) << cell;
    for (const auto* cell : {"222", "999元宝"}) EXPECT_NEAR(x_of(cell), x_of("vip_4.png"), 2) << cell;
    EXPECT_FALSE(player.sees("X1"));

    player.tap("188元宝");
    EXPECT_TRUE(player.waits_for("你确定花费【188元宝】开通【黄金】？"));
}

TEST_F(ShopWindow, TheHighestRunningVipLevelIsNamed) {
    // Ten in the morning UTC, so the calendar day is the same in nearly all time zones.
    constexpr std::uint32_t march_7_2026 = 1772877600;
    player.sets_date(march_7_2026 - 86400);
    // A day before gold ends, silver has longer to run and diamond ended long ago. Gold is the
    // highest still running, so its name and its end are expected, not the latest end of all.
    store().status_times = {
        {fund_id::vip_silver, march_7_2026 + 900000}, {fund_id::vip_gold, march_7_2026}, {fund_id::vip_diamond, 1000}};
    UIVipShop::ShowVipShop(true);
    EXPECT_TRUE(player.waits_for("2026-3-7"));
    EXPECT_TRUE(player.sees("黄金会员"));
}

}  // namespace
}  // namespace hall
