// What the payment popup and the offers show. Their money is followed in journey/payment_test.cpp.
#include <gmock/gmock.h>

#include "shop/offers/ui_first_shop.h"
#include "shop/offers/ui_simple_shop.h"
#include "shop/pay/ui_pay.h"
#include "support/panel_fixture.h"
#include "support/sandbox_fixture.h"

namespace {

using namespace hall;
using test::Fault;

class Pay : public test::PanelFixture {
protected:
    Pay() {
        store().module_mask = module_bit::shop | module_bit::beans_shop;
        store().products = {product};
        store().url_table = {{url_id::payment_order, "", sandbox.web_url() + "/order?type={PAYTYPE}"}};
        sandbox.faults().add("/order", Fault::reply(200, R"({"rescode": 1, "resdata": "N1"})"));
    }

    // Each listed channel's picture and place.
    std::string row() const {
        std::string text;
        for (const std::string name : {"ali", "weixin", "heepay", "tencent"}) {
            const auto* icon = player.find("shop/btn_" + name + ".png");
            if (icon) text += name + "@" + std::to_string(static_cast<int>(icon->getParent()->getPositionX())) + " ";
        }
        return text;
    }

    test::TestSandbox sandbox;
    struct_product_data product{.id = "g", .name = "金币", .kind = product_kind::gold, .price = 30, .gold = 300000};
};

TEST(PayRoute, FollowsTheWeights) {
    EXPECT_EQ(pick_pay_route({}, 50), 0);
    EXPECT_EQ(pick_pay_route({30, 70}, 29), 0);
    EXPECT_EQ(pick_pay_route({30, 70}, 30), 1);
    EXPECT_EQ(pick_pay_route({20, 30}, 60), 0);
}

TEST_F(Pay, EachFillListsItsOwnChannelsAndBadges) {
    store().channel_id = 22;
    store().pay_mask = pay_bit::alipay | pay_bit::wechat | pay_bit::heepay;
    product.discount = {{pay_bit::heepay, 10}, {pay_bit::wechat, 7}};
    UIPay::ShowPay(product, false);
    player.waits(0.2);
    EXPECT_EQ(row(), "ali@125 heepay@325 ");
    EXPECT_TRUE(player.sees("加赠10%"));
    EXPECT_FALSE(player.sees("加赠7%"));

    store().pay_mask |= pay_bit::channel;
    UIPay::Instance()->show_first_pay(product, false);
    EXPECT_EQ(row(), "ali@80 weixin@230 heepay@380 ");
    product.discount.clear();
    UIPay::Instance()->show_customized_pay(product, pay_bit::wechat);
    EXPECT_EQ(row(), "weixin@225 ");
    EXPECT_FALSE(player.sees("加赠"));
    UIPay::ShowPay(product, true);
    player.waits(0.2);
    EXPECT_EQ(row(), "ali@80 heepay@230 tencent@380 ");
    EXPECT_TRUE(player.sees("购买：金币（0元宝）"));

    player.tap("pay_gui.png");
    player.waits(0.3);
    EXPECT_TRUE(player.sees("pay_gui.png"));
    player.tap_at({5, 5});
    EXPECT_TRUE(player.waits_until_gone("pay_gui.png"));
}

TEST_F(Pay, NothingIsOrderedWithoutAUsableChannelOrUnderReview) {
    store().pay_mask = pay_bit::alipay | pay_bit::wechat;
    store().review_mode = true;
    UIPay::ShowPay(product, false);
    player.tap("btn_true.png");
    store().review_mode = false;

    for (const auto mask : {0u, pay_bit::channel}) {
        store().pay_mask = mask;
        UIPay::ShowPay(product, false);
        if (mask == 0) player.tap("btn_true.png");
        EXPECT_TRUE(player.waits_for("暂不支持该支付功能"));
        EXPECT_TRUE(player.waits_until_gone("暂不支持该支付功能"));
    }
    EXPECT_EQ(sandbox.faults().count("/order"), 0);
}

TEST_F(Pay, AnAppleReceiptGoesIntoTheCheckLiterally) {
    store().area_id = 2;
    store().pay_mask = pay_bit::channel;
    store().url_table.push_back({url_id::receipt_check, "", sandbox.web_url() + "/receipt"});
    store().url_table.push_back({url_id::receipt_check_order, "", "order={ORDERNO}&rate=5%n&receipt=%s"});
    sandbox.faults().add("/receipt", Fault::reply(200, R"({"rescode": 1})"));
    sandbox.faults().add("/receipt", Fault::reply(200, R"({"rescode": 3, "resmsg": "无效"})"), 1);
    UIPay::ShowPay(product, false);
    ASSERT_TRUE(player.waits_until([this] { return host.last_order.pay_order_no == "N1"; }));
    host.answer_payment("success");
    EXPECT_TRUE(player.waits_until([this] { return host.message_box == "无效(3)"; }));

    UIPay::Instance()->payment_success("r%d");
    EXPECT_TRUE(player.waits_for("购买成功"));
    EXPECT_EQ(sandbox.faults().received("/receipt").back().body, "order=N1&rate=5%n&receipt=r%d");
}

TEST_F(Pay, TheFirstChargeOfferIsTheLastOfItsKind) {
    UIFirstShop::ShowFirstShop();
    player.waits(0.2);
    EXPECT_FALSE(player.sees("first_back.png"));

    for (const auto* name : {"旧礼包", "新礼包"})
        store().products.push_back({.name = name, .kind = product_kind::first_recharge});
    UIFirstShop::ShowFirstShop();
    player.tap("ui_firstshop/btn_buy.png");
    EXPECT_TRUE(player.waits_for("购买：新礼包"));
}

TEST_F(Pay, TheQuickBuyPackNamesItsBonus) {
    const struct {
        int kind, amount;
        const char* text;
    } packs[] = {{product_kind::gold, 330000, "加赠3万金币"},
                 {product_kind::gold, 305000, "加赠5000金币"},
                 {product_kind::beans, 320, "加赠20金豆"},
                 {product_kind::gold, 300000, "金币礼包"}};
    for (const auto& pack : packs) {
        product.kind = pack.kind;
        product.gold = product.beans = pack.amount;
        store().products = {product};
        UISimpleShop::ShowSimpleShop(pack.kind, 0);
        player.waits(0.2);
        EXPECT_TRUE(player.sees(pack.text));
    }
    EXPECT_FALSE(player.sees("加赠"));
    UISimpleShop::ShowGiftShop(product_kind::gold, 30);
    EXPECT_TRUE(player.waits_for("title_3.png"));
}

TEST_F(Pay, TheQuickBuyPopupStaysAwayWhenItHasNothingToOffer) {
    const struct {
        std::uint32_t modules;
        int kind;
        const char* hint;
    } cases[] = {{module_bit::shop, 0, "未检查到商品"},
                 {module_bit::shop, product_kind::ingot, nullptr},
                 {module_bit::shop, product_kind::beans, "金豆不足"},
                 {module_bit::share_wechat, product_kind::gold, "金币不足"}};
    for (const auto& each : cases) {
        store().module_mask = module_bit::shop;
        store().products = {product};
        UISimpleShop::ShowSimpleShop(product_kind::gold, 0);
        player.waits(0.2);
        ASSERT_TRUE(player.sees("btn_top_up.png"));

        store().module_mask = each.modules;
        store().products[0].kind = each.kind;
        UISimpleShop::ShowSimpleShop(product_kind::gold, 0);
        player.waits(0.6);
        EXPECT_FALSE(player.sees("btn_top_up.png")) << each.kind;
        EXPECT_TRUE(!each.hint || player.sees(each.hint)) << each.hint;
    }
    store().module_mask = 0;
    UISimpleShop::ShowSimpleShop(product_kind::gold, 0);
    EXPECT_TRUE(player.waits_for("金币不足，无法继续后续操作"));
}

}  // namespace
