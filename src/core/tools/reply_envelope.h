// The envelope around the reply of every web service: a code, where 1 is success, a message and the data.
#pragma once

#include <string>

#include "core/tools/json.h"

namespace hall {

struct reply_envelope {
    int code = 0;
    std::string message;
    json_value data;

    bool ok() const { return code == 1; }
};

enum class envelope_names {
    usual,  // "rescode", "resmsg", "resdata"
    award,  // "Result_code", "Result_msg", "Result_data"
};

// Read as the root is read: leniently, or strictly inside read_strictly, where a message of the wrong type spoils it.
reply_envelope open_envelope(const json_value& root, envelope_names names = envelope_names::usual);

}  // namespace hall
