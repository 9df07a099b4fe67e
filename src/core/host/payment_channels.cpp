#include "core/host/payment_channels.h"

#include "core/store/global_data.h"

namespace hall {

void class_payment::buy_product(const struct_payment_order& order) {
    // The last order's result may not have been polled yet, and must not pass for this one's.
    settle_silently();
    m_handed_over = true;
    if (!hand_over_payment(m_channel, order)) m_ptr_callback.call(&class_payment_callback::payment_fail, "");
}

void class_payment::on_update() {
    if (!m_ptr_callback) return;
    const auto result = host_answers::take_payment(m_channel);
    if (result == payment_result::paid) m_ptr_callback.call(&class_payment_callback::payment_success, "");
    if (result == payment_result::failed) m_ptr_callback.call(&class_payment_callback::payment_fail, "");
}

void class_payment::settle_unattended() {
    if (!m_ptr_callback) settle_silently();
}

void class_payment::settle_silently() {
    if (!m_handed_over) return;
    if (host_answers::take_payment(m_channel) == payment_result::paid) get_share_global_data()->request_user_data();
}

}  // namespace hall
