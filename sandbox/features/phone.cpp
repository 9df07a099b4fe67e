// Verification codes, which are printed in place of an SMS, and binding a phone to an account.

#include <cstdio>

#include "core/tools/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Issues a code for a phone number and later exchanges it for a binding of that number to the
// requesting account. The code is kept by the sandbox's identities between the two requests, and
// the binding is stored in the ledger.
WebReply send_code(const WebRequest& request) {
    const auto phone = request.text("phone");
    if (!hall::class_tools::is_phone_characters(phone)) throw Refusal{"手机号码不正确"};
    const auto code = request.sandbox.identities().issue_phone_code(phone);
    if (request.sandbox.options().print_phone_codes) {
        std::fprintf(stderr, "sandbox: SMS to %s: 您的验证码是 %s\n", phone.c_str(), code.c_str());
    }
    return ok({}, "验证码已发送");
}

WebReply bind_phone(const WebRequest& request) {
    auto user = request.user();
    const auto phone = request.text("phone");
    // The code is checked before the owner is looked up, so a wrong code does not reveal whether
    // the number is taken.
    if (!request.sandbox.identities().redeem_phone_code(phone, request.text("code"))) throw Refusal{"验证码错误"};
    const auto owner = request.ledger.find_by_phone(phone);
    // Binding one's own number again is allowed.
    if (owner && owner->id != user.id) throw Refusal{"该手机号已绑定其他帐号", 3};

    user.phone = phone;
    user.rights |= right_bit::phone_bound;
    // user is a copy that is saved as a whole, so other changes to this user must not come
    // between. The other rights are kept.
    request.ledger.save(user);
    return ok({}, "手机绑定成功");
}

void install(Sandbox& sandbox) {
    sandbox.web().add(url_id::phone_code, "/phone/code?phone={PHONE}&type={PHONE_TYPE}", send_code);
    sandbox.web().add_for_user(url_id::bind_phone, "/phone/bind?phone={PHONE}&code={CODE}", bind_phone);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
