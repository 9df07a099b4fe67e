/*
 * Lets one request at a time hold a purpose, and refuses replies numbered below the last applied,
 * as 3 after 5.
 */
#include "core/tools/request_purpose.h"

namespace hall {

request_purpose::number request_purpose::take() {
    if (is_taken()) return 0;
    return m_holder = send();
}

void request_purpose::release(number request) {
    if (request != 0 && request == m_holder) m_holder = 0;
}

bool request_purpose::apply(number request) {
    if (is_overtaken(request)) return false;
    m_applied = request;
    return true;
}

}  // namespace hall
