// The three ways in which the host takes money. Each hands an order over and later delivers the host's result.
#pragma once

#include <array>

#include "core/host/host.h"
#include "core/net/listener.h"
#include "engine/base/callback.h"
#include "engine/base/shared.h"

namespace hall {

class class_payment_callback {
public:
    virtual void payment_success(std::string text) = 0;
    virtual void payment_fail(std::string text) = 0;

protected:
    ~class_payment_callback() = default;
};

class class_payment {
public:
    explicit class_payment(payment_channel channel) : m_channel(channel) {}

    void set_callback(listener<class_payment_callback> callback) { m_ptr_callback = std::move(callback); }
    void withdraw_callback(const class_payment_callback* own) { m_ptr_callback.withdraw(own); }

    // A host that lacks the channel's method fails the payment at once.
    void buy_product(const struct_payment_order& order);
    // A result of the last order that was not polled yet belongs to that order: a payment goes to the callback, or
    // else reaches the store, before the next order is handed over.
    void settle_previous();
    // Gives the host's result, if there is one, to the callback.
    void on_update();
    // The popup can go with its scene while the player pays. What was paid for must still show up.
    void settle_unattended();

    // What a payment that no popup waits for does once it is paid: the store, which lies above, reloads the money.
    static inline Callback<> on_paid_unattended;

private:
    void settle_silently();
    void deliver(payment_result result);

    const payment_channel m_channel;
    listener<class_payment_callback> m_ptr_callback;
    bool m_handed_over = false;
};

template <payment_channel Channel>
struct class_payment_through : class_payment {
    class_payment_through() : class_payment(Channel) {}
};

using class_alipay_payment = class_payment_through<payment_channel::alipay>;
using class_weixinpay_payment = class_payment_through<payment_channel::weixinpay>;
using class_channelpay_payment = class_payment_through<payment_channel::channel>;

inline std::array<class_payment*, 3> all_payments() {
    return {&shared<class_alipay_payment>(), &shared<class_weixinpay_payment>(), &shared<class_channelpay_payment>()};
}

}  // namespace hall
