// The request form of the two reward services: a POST whose body signs its own address with the operator's award key.
#pragma once

#include "ui/kit/web_call.h"

namespace hall {

namespace claim_type {
inline constexpr int timeline_share = 305, comment = 310, client_update = 311, beans_share = 316, gold_share = 317;
}

// `service` is url_id::signed_award or url_id::share_award. The caller says how the reply is read, and sends it.
WebCall signed_claim(int service, int type);

}  // namespace hall
