// What a player can change about the account: its name, the password, the nickname, the real name and WeChat.

#include "core/tools/tools.h"
#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Each handler works on its own copy of the user: it checks the request, changes the copy and
// stores it with the ledger's save. A failed check throws a Refusal before that save, so the
// stored account stays as it was. Changes allowed a single time leave a bit in user.rights, and
// the handler tests that bit first. The password reset finds its account by phone number, while
// the other handlers take the one that request.user() gives.
constexpr int wechat_bonus = 2000;

// Returns the text unchanged, or throws with `what` as the start of the message. "abc" is refused
// for its length, "abcd" passes.
std::string credential(const std::string& text, const std::string& what) {
    if (text.size() >= 4 && text.size() <= 16 && hall::class_tools::is_simple_characters(text)) return text;
    throw Refusal{what + "必须由4到16位数字或字母组成"};
}

// The last step of both password routes. It takes the account as given, so the caller must have
// settled whose it is.
WebReply set_password(const WebRequest& request, User user) {
    user.password = credential(request.text("newpassword"), "密码");
    request.ledger.save(user);
    return ok(object({{"newpwd", user.password}, {"newpwd_md5", md5(user.password)}}), "密码修改成功");
}

WebReply change_password(const WebRequest& request) { return set_password(request, request.user()); }

WebReply reset_password(const WebRequest& request) {
    const auto phone = request.text("phone");
    const auto user = request.ledger.find_by_phone(phone);
    // The phone number has to lead to the very account that the request names. An unknown number
    // and a wrong id get the same answer.
    if (!user || user->id != request.integer("userid")) throw Refusal{"该手机号未绑定此帐号", 3};
    // Comes after the account check, so a request with a wrong id doesn't touch the code.
    if (!request.sandbox.identities().redeem_phone_code(phone, request.text("code"))) throw Refusal{"验证码错误"};
    return set_password(request, *user);
}

WebReply register_guest(const WebRequest& request) {
    auto user = request.user();
    // The bit set below makes the upgrade one-way: a second call ends here.
    if (user.rights & right_bit::registered) throw Refusal{"您已经是正式帐号"};
    user.account = credential(request.text("account"), "帐号");
    user.password = credential(request.text("newpassword"), "密码");
    // Names such as "u100005" are kept for the accounts that the ledger makes up.
    const bool reserved =
        user.account.starts_with('u') && hall::class_tools::is_number_characters(user.account.substr(1));
    // "u2024" is reserved because digits alone follow the u, while "user1" is not. substr(1) can't
    // fail, as starts_with has already found a first character.
    if (reserved || request.ledger.find_by_account(user.account)) throw Refusal{"该帐号已被使用", 3};
    user.rights |= right_bit::registered;
    request.ledger.save(user);
    return ok({}, "帐号升级成功，请用新帐号重新登录");
}

WebReply change_nickname(const WebRequest& request) {
    auto user = request.user();
    if (user.rights & right_bit::name_changed) throw Refusal{"昵称只能修改一次"};
    user.nickname = request.text("nickname");
    // The limit counts bytes, and a Chinese character takes three in UTF-8, so eight of them fit.
    // The trip to GBK and back drops names with characters that GBK lacks, such as emoji.
    if (user.nickname.empty() || user.nickname.size() > 24 || from_gbk(to_gbk(user.nickname)) != user.nickname) {
        throw Refusal{"该昵称不可用", 3};
    }
    user.sex = request.number("sex") != 0;
    // Stored by the same save as the name, so a refused name doesn't use up the one change.
    user.rights |= right_bit::name_changed;
    request.ledger.save(user);
    return ok();
}

WebReply check_real_name(const WebRequest& request) {
    auto user = request.user();
    const auto name = request.text("name"), card = request.text("idcard");
    if (name.empty() || (card.size() != 15 && card.size() != 18)) throw Refusal{"姓名或身份证号码不正确"};
    // The user is the table's primary key, so a repeated check overwrites the earlier row instead
    // of adding one.
    request.ledger.execute("replace into real_names values(?, ?, ?)", {user.id, name, card});
    user.rights |= right_bit::certified;
    request.ledger.save(user);
    return ok({}, "实名认证成功");
}

WebReply bind_wechat(const WebRequest& request) {
    auto user = request.user();
    auto& identities = request.sandbox.identities();
    if (user.rights & right_bit::wechat_bound) throw Refusal{"您已绑定过微信"};
    const auto name = identities.redeem_token(Identity::wechat, request.text("code"));
    if (!name) throw Refusal{"微信授权已失效"};
    // One WeChat identity belongs to one account at most; the bit tested above covers the other
    // direction, one identity per account.
    if (identities.owner(Identity::wechat, *name)) throw Refusal{"该微信已绑定其他帐号", 3};

    identities.bind(Identity::wechat, *name, user.id);
    // The bit and the gold go into one save, so the bonus can't be stored without the mark that
    // blocks a second one.
    user.rights |= right_bit::wechat_bound;
    user.gold += wechat_bonus;
    request.ledger.save(user);
    return ok({}, "微信绑定成功，获得" + std::to_string(wechat_bonus) + "金币");
}

void install(Sandbox& sandbox) {
    sandbox.ledger().execute("create table if not exists real_names(user integer primary key, name text, card text)");
    auto& web = sandbox.web();
    web.add_for_user(url_id::password_change, "/account/password?newpassword={NEWPASSWORD}", change_password);
    // Added without a user, since someone who has lost the password can't log on; reset_password
    // does its own checks.
    web.add(url_id::password_reset,
            "/account/reset?userid={USERID}&phone={PHONE}&code={CODE}&newpassword={NEWPASSWORD}", reset_password);
    web.add_for_user(url_id::account_change, "/account/register?account={NEWACCOUNTS}&newpassword={NEWPASSWORD}",
                     register_guest);
    web.add_for_user(url_id::nickname_change, "/account/nickname?nickname={NEWNICKNAME}&sex={NEWSEX}", change_nickname);
    web.add_for_user(url_id::real_name, "/account/real_name?name={REALNAME}&idcard={NEWIDCARD}", check_real_name);
    web.add_for_user(url_id::bind_wechat, "/account/wechat?appid={WECHATID}&code={WECHATCODE}", bind_wechat);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
