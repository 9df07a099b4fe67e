// Proofs of who somebody is outside the hall: the phone codes, WeChat codes and channel tokens that the sandbox issues
// in place of those services, and the users that such identities and devices belong to.
#pragma once

#include "sandbox/ledger/ledger.h"

namespace sandbox {

enum class Identity { device, wechat, channel };

// Any thread.
class Identities {
public:
    explicit Identities(Ledger& ledger);

    // A number has one code at a time, which works once.
    std::string issue_phone_code(const std::string& phone);
    std::string phone_code(const std::string& phone);  // what the SMS would have said; empty when there is none
    bool redeem_phone_code(const std::string& phone, const std::string& code);

    // A proof that its bearer is `name` at WeChat or at the channel. A WeChat code works once.
    std::string issue_token(Identity kind, const std::string& name);
    std::optional<std::string> redeem_token(Identity kind, const std::string& token);

    std::optional<User> owner(Identity kind, const std::string& name);
    void bind(Identity kind, const std::string& name, int user_id);

private:
    Ledger& m_ledger;
};

}  // namespace sandbox
