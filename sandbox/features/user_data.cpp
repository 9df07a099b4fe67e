// The player's money, props and statuses, which the client reloads after every change.

#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

Json::Value fund_list(const std::map<int, std::int64_t>& funds, const char* value_key) {
    Json::Value list(Json::arrayValue);
    for (const auto& [id, value] : funds) list.append(object({{"fund_id", id}, {value_key, value}}));
    return list;
}

WebReply user_data(const WebRequest& request) {
    const auto user = request.user();
    return ok(object({{"bodygold", user.gold},
                      {"ingot", user.ingot},
                      {"rechargeamount", user.pay_count},
                      {"charm", user.charm},
                      {"praise", user.praise},
                      {"bean", user.beans},
                      {"redpacket", user.red_packet},
                      {"prop", fund_list(request.ledger.props(user.id), "fund_count")},
                      {"prop_status", fund_list(request.ledger.statuses(user.id), "expired_time")}}));
}

void install(Sandbox& sandbox) { sandbox.web().add_for_user(url_id::user_data, "/user/data", user_data); }

const Feature feature(install);

}  // namespace
}  // namespace sandbox
