// The result slots: the host leaves its answers here from any thread, and the main thread takes them.
#pragma once

#include <optional>
#include <string>

namespace hall {

// In the order of delivery.
enum class answer_kind {
    channel_init,
    channel_login,
    channel_logout,
    custom_image,
    wechat_login,
    wechat_share,
    account_change,
    run_url,
    message_box,
};
inline constexpr int answer_kind_count = static_cast<int>(answer_kind::message_box) + 1;

struct host_answer {
    int code = 0;  // 0 is success
    std::string text;
};

enum class payment_channel { alipay, weixinpay, channel };
enum class payment_result { none = -1, paid = 0, failed = 1 };

// A slot holds one answer: a second one before it is taken replaces the first.
namespace host_answers {

inline constexpr int box_ok = 0, box_cancel = 1;

void post(answer_kind kind, int code, std::string text = {});
// "ok" or "cancel"; anything else is ignored.
void post_message_box(const std::string& answer);
// Exactly "success" is paid, anything else failed.
void post_payment(payment_channel channel, const std::string& text);

std::optional<host_answer> take(answer_kind kind);
payment_result take_payment(payment_channel channel);

void clear();

}  // namespace host_answers
}  // namespace hall
