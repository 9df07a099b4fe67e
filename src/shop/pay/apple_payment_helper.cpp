/*
 * Sends a receipt to the operator's checking service and, once it is accepted, reloads the
 * player's data so that the credited goods show. The body is built from one URL table entry and
 * the destination comes from another, so both are looked up before anything is sent.
 */
#include "shop/pay/apple_payment_helper.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/panel.h"

namespace hall {

void class_apple_payment_helper::request_get_gold(const std::string& receipt, const std::string& order_no) {
    auto* store = get_share_global_data();
    struct_http_address form, service;
    if (!store->get_http_address_by_id(url_id::receipt_check_order, form)) return;
    if (!store->get_http_address_by_id(url_id::receipt_check, service)) return;
    const auto body = class_tools::string_replace_key(store->make_url(form.address), "{ORDERNO}", order_no);

    const auto on_http_get_gold = [] {
        get_share_global_data()->request_user_data();
        UIHinting::ShowHinting("购买成功");
    };
    // Static, so that calls for different orders share one purpose and one_at_a_time can tell that
    // a check is under way.
    static request_purpose checks;
    // The receipt goes in after the order number, so its text is not searched for "{ORDERNO}".
    WebCall(service.address)
        .one_at_a_time(checks)
        .post(class_tools::string_replace_key(body, "%s", receipt))
        .busy()
        .strict([] { class_tools::show_messagebox("解析充值回馈时发生错误...", "提示"); })
        .on_refusal([](const WebReply& reply) { class_tools::show_messagebox(reply.refusal_text(), "提示"); })
        .send(on_http_get_gold);
}

}  // namespace hall
