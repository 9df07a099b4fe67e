/*
 * Holds what the host answers until the main thread asks for it. General answers carry a text and
 * share one lock, while a payment result is a single value and needs only an atomic flag.
 */
#include "core/host/host_answers.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

namespace hall::host_answers {
namespace {

// Not shared objects: the host may answer from its own threads before the application starts or after it stops.
std::mutex slot_lock;
// Indexed by answer_kind, whose last entry sets the size.
std::array<std::optional<host_answer>, answer_kind_count> slots;
// One flag for each payment_channel, in its order; a new channel needs a further entry.
std::atomic<payment_result> payment_flags[] = {payment_result::none, payment_result::none, payment_result::none};

}  // namespace

void post(answer_kind kind, int code, std::string text) {
    const std::lock_guard lock(slot_lock);
    slots[static_cast<int>(kind)] = host_answer{code, std::move(text)};
}

void post_message_box(const std::string& answer) {
    if (answer == "ok") post(answer_kind::message_box, box_ok);
    if (answer == "cancel") post(answer_kind::message_box, box_cancel);
}

void post_payment(payment_channel channel, const std::string& text) {
    payment_flags[static_cast<int>(channel)] = text == "success" ? payment_result::paid : payment_result::failed;
}

std::optional<host_answer> take(answer_kind kind) {
    const std::lock_guard lock(slot_lock);
    // Reads and empties the slot under one lock, so an answer is delivered once.
    return std::exchange(slots[static_cast<int>(kind)], std::nullopt);
}

payment_result take_payment(payment_channel channel) {
    // One atomic step: a result posted between a separate read and reset would be lost.
    return payment_flags[static_cast<int>(channel)].exchange(payment_result::none);
}

void clear() {
    for (auto& flag : payment_flags) flag = payment_result::none;
    const std::lock_guard lock(slot_lock);
    slots.fill(std::nullopt);
}

}  // namespace hall::host_answers
