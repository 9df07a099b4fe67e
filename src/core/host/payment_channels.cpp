#include "core/host/payment_channels.h"

#include <utility>

namespace hall {

void class_payment::buy_product(const struct_payment_order& order) {
    // It must not pass for this order's.
    settle_previous();
    m_handed_over = true;
    if (!hand_over_payment(m_channel, order)) m_ptr_callback.call(&class_payment_callback::payment_fail, "");
}

void class_payment::on_update() {
    if (m_ptr_callback) deliver(host_answers::take_payment(m_channel));
}

void class_payment::deliver(payment_result result) {
    if (result == payment_result::paid) m_ptr_callback.call(&class_payment_callback::payment_success, "");
    if (result == payment_result::failed) m_ptr_callback.call(&class_payment_callback::payment_fail, "");
}

// A failure of the last order is not told: the player has already chosen to pay again.
void class_payment::settle_previous() {
    if (!m_ptr_callback) return settle_silently();
    if (!std::exchange(m_handed_over, false)) return;
    if (const auto result = host_answers::take_payment(m_channel); result == payment_result::paid) deliver(result);
}

void class_payment::settle_unattended() {
    if (!m_ptr_callback) settle_silently();
}

void class_payment::settle_silently() {
    if (!m_handed_over) return;
    if (host_answers::take_payment(m_channel) == payment_result::paid) on_paid_unattended();
}

}  // namespace hall
