/*
 * Plays the outside services by asking the sandbox over HTTP, with a dialog first where the player
 * has a choice. The overrides return at once, and true means only that the request was taken on.
 * The outcome comes later through host_answers, from the HTTP reply or from the dialog. Sending an
 * SMS posts no answer.
 */
#include "desktop/sandbox_host.h"

#include "core/tools/json.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/io/http_client.h"

namespace desktop {

using namespace hall;

void SandboxHost::ask(const std::string& service, const Query& query, const Reply& on_reply) {
    auto url = m_address + "/host/" + service + "?device=" + get_device_id();
    // Only values are encoded, so the names in a query must be plain words, as those used here
    // are.
    for (const auto& [name, value] : query) url += '&' + name + '=' + class_tools::url_encode(value);
    const auto read_reply = [service, on_reply](const HttpResponse& response) {
        const auto reply = json_value::parse(response.body);
        // Both the transfer and the service must succeed: a reply of {"rescode":1,"resdata":"abc"}
        // gives true and "abc", and any other rescode gives false.
        const bool agreed = response.succeeded && reply["rescode"].i32() == 1;
        if (!agreed) log_info("the sandbox did not accept %s", service.c_str());
        // Called on failure too, so that whoever waits for the answer is told.
        on_reply(agreed, reply["resdata"].str());
    };
    HttpClient::instance().send({.url = url, .on_reply = read_reply});
}

// Wraps a kind of answer as a Reply, so that login and sharing can hand it straight to ask.
SandboxHost::Reply SandboxHost::answering(answer_kind kind) {
    return
        [kind](bool agreed, const std::string& text) { host_answers::post(kind, agreed ? succeeded : failed, text); };
}

void SandboxHost::confirm(const std::string& question, answer_kind kind) {
    Dialog::show({.title = "渠道（沙盒）", .text = question, .cancel = "取消"}, [kind](bool ok, const std::string&) {
        if (ok) host_answers::post(kind, succeeded);
    });
}

bool SandboxHost::wechat_login() {
    ask("wechat_code", {}, answering(answer_kind::wechat_login));
    return true;
}

bool SandboxHost::channel_login() {
    ask("channel_token", {}, answering(answer_kind::channel_login));
    return true;
}

bool SandboxHost::channel_logout() {
    confirm("确定要退出游戏吗？", answer_kind::channel_logout);
    return true;
}

bool SandboxHost::change_account_login() {
    confirm("确定要切换帐号吗？", answer_kind::account_change);
    return true;
}

bool SandboxHost::send_sms(const std::string& recipient, const std::string& text) {
    ask("sms", {{"to", recipient}, {"text", text}}, {});
    return true;
}

bool SandboxHost::share_wechat(const std::string& title, const std::string& description, const std::string&,
                               const std::string&, int scene) {
    // The icon and link are not used, and a description equal to the title is shown once.
    share(title == description ? title : title + '\n' + description, scene);
    return true;
}

bool SandboxHost::share_wechat_image(const std::string& path, int scene) {
    // Refused before any dialog opens, so no answer is posted for a missing file.
    if (!class_tools::file_exist(path)) return false;
    share("[图片] " + class_tools::get_file_name(path), scene);
    return true;
}

void SandboxHost::share(const std::string& content, int scene) {
    // The callback holds a bare pointer to this host, which must therefore outlive the dialog.
    const auto on_choice = [this, content, scene](bool ok, const std::string&) {
        const auto answer = answering(answer_kind::wechat_share);
        // Cancelling posts a failure without asking the sandbox.
        ok ? ask("share", {{"scene", std::to_string(scene)}, {"text", content}}, answer) : answer(false, "");
    };
    const auto* title = scene == 0 ? "分享给微信好友（沙盒）" : "分享到朋友圈（沙盒）";
    Dialog::show({.title = title, .text = content, .ok = "分享", .cancel = "取消"}, on_choice);
}

bool SandboxHost::pay(payment_channel channel, const struct_payment_order& order) {
    // The order is only borrowed for this call, so its number is copied for the time when the
    // player decides.
    const auto on_choice = [this, channel, number = order.pay_order_no](bool ok, const std::string&) {
        const Reply answer = [channel](bool paid, const std::string&) {
            host_answers::post_payment(channel, paid ? "success" : "fail");
        };
        ok ? ask("pay", {{"order", number}}, answer) : answer(false, "");
    };
    // Indexed by the channel's value, so the titles must stay in the order of payment_channel, and
    // a new channel needs a title here.
    constexpr const char* titles[] = {"支付宝（沙盒）", "微信支付（沙盒）", "渠道支付（沙盒）"};
    const auto text =
        order.pay_product_name + "  " + std::to_string(order.pay_price) + "元\n沙盒中的支付不会真的扣款。";
    Dialog::show({.title = titles[static_cast<int>(channel)], .text = text, .ok = "支付", .cancel = "取消"}, on_choice);
    return true;
}

}  // namespace desktop
