// What WeChat and a distribution channel would give the host when the player logs in there.

#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// "device" says who is asking; the same name always leads to the same user. "resdata" is the code or token.
Web::Handler issuer(Identity kind) {
    return [kind](const WebRequest& request) {
        return ok(request.sandbox.identities().issue_token(kind, request.text("device")));
    };
}

void install(Sandbox& sandbox) {
    sandbox.web().add(0, "/host/wechat_code", issuer(Identity::wechat));
    sandbox.web().add(0, "/host/channel_token", issuer(Identity::channel));
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
