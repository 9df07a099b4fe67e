// Where a desktop player's text messages and WeChat shares end: printed, in place of being sent.

#include <cstdio>

#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

WebReply deliver(const WebRequest& request, const std::string& where) {
    const auto text = request.text("text");
    if (text.empty()) throw Refusal{"内容不能为空"};
    // A text may have a session filled in, so only its size is shown.
    std::fprintf(stderr, "sandbox: %zu bytes %s\n", text.size(), where.c_str());
    return ok();
}

WebReply send_sms(const WebRequest& request) {
    const auto number = request.text("to");
    if (number.empty() || number.find_first_not_of("+0123456789") != std::string::npos) throw Refusal{"号码不正确"};
    return deliver(request, "sent by SMS to " + number);
}

WebReply share(const WebRequest& request) {
    return deliver(request,
                   request.integer("scene") == 0 ? "shared to a WeChat chat" : "shared to the WeChat timeline");
}

void install(Sandbox& sandbox) {
    sandbox.web().add(0, "/host/sms", send_sms);
    sandbox.web().add(0, "/host/share", share);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
