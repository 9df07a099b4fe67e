// What WeChat, a distribution channel and the phone network would do for the host.

#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// "device" says who is asking; the same name always leads to the same user. "resdata" is the code or token.
Web::Handler issuer(Identity kind) {
    return [kind](const WebRequest& request) {
        return ok(request.sandbox.identities().issue_token(kind, request.text("device")));
    };
}

// A message or a share goes no further than the record of requests.
WebReply take_message(const WebRequest& request) {
    if (request.text("text").empty()) throw Refusal{"内容不能为空"};
    return ok();
}

void install(Sandbox& sandbox) {
    sandbox.web().add(0, "/host/wechat_code", issuer(Identity::wechat));
    sandbox.web().add(0, "/host/channel_token", issuer(Identity::channel));
    sandbox.web().add(0, "/host/sms", take_message);
    sandbox.web().add(0, "/host/share", take_message);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
