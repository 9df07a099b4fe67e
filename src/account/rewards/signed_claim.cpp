/*
 * Fills in the type before signing, because the MD5 covers the claim's finished address followed
 * by the award key.
 */
#include "account/rewards/signed_claim.h"

#include "core/store/operator_settings.h"
#include "core/tools/tools.h"

namespace hall {

WebCall signed_claim(int service, int type) {
    WebCall claim(service);
    claim.with("{TYPEID}", type).award_envelope();
    claim.post(class_tools::md5(claim.address() + get_operator_settings().award_key));
    return claim;
}

}  // namespace hall
