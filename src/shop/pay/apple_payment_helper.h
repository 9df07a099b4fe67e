// Has the operator check the receipt of a payment through Apple, which is what credits such an order.
#pragma once

#include <string>

namespace hall {

class class_apple_payment_helper {
public:
    // Sends nothing when the URL table lacks either of the check's two entries.
    static void request_get_gold(const std::string& receipt, const std::string& order_no);
};

}  // namespace hall
