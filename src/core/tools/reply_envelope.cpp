/*
 * Reads code, message and data under either set of names; a lenient root without a code gives 0,
 * so ok() is false.
 */
#include "core/tools/reply_envelope.h"

namespace hall {

reply_envelope open_envelope(const json_value& root, envelope_names names) {
    if (names == envelope_names::award) {
        return {root["Result_code"].i32(), root["Result_msg"].str(), root["Result_data"]};
    }
    return {root["rescode"].i32(), root["resmsg"].str(), root["resdata"]};
}

}  // namespace hall
