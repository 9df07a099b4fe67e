// What only the program around the library can do: the Java activity on a phone, the window on a desktop.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/hall.h"
#include "core/host/host_answers.h"

namespace hall {

struct struct_payment_order {
    std::string pay_order_no;
    std::string pay_product_id;
    std::string pay_product_name;
    int pay_price = 0;  // yuan
    int pay_user_id = 0;
    int pay_extra = 0;
};

// How an order is put to a host: the channel's method and its six texts.
const char* payment_method_name(payment_channel channel);
std::vector<std::string> payment_arguments(const struct_payment_order& order);

// The methods carry the names of the Java helper class. Each default is the result for a host that lacks the method.
// All are called on the main thread and return at once; later answers go through host_answers. Texts are UTF-8.
// The hall reaches them through class_tools, except for the key store and the payments.
class class_host {
public:
    static constexpr std::size_t storage_key_size = 32;

    virtual ~class_host() = default;

    // Type 0 has one OK button, type 1 OK and cancel.
    virtual void show_messagebox(const std::string& /*title*/, const std::string& /*text*/, int /*type*/) {}

    virtual std::string get_package_name() { return {}; }
    virtual std::string get_device_id() { return {}; }
    virtual std::string get_device_name() { return "undefine"; }
    virtual std::string get_phone_number() { return {}; }
    virtual bool get_wifi_status() { return true; }
    virtual int get_curr_battery() { return -1; }
    virtual bool get_install_status(const std::string& /*package*/) { return true; }
    virtual bool get_install_plugin() { return false; }
    virtual int get_plugin_version() { return 0; }

    // The key of the saved password: storage_key_size random bytes that the host makes once and keeps outside the
    // database. Empty without a key store, and then no password is saved.
    virtual std::string get_storage_key() { return {}; }

    virtual bool send_sms(const std::string& /*recipient*/, const std::string& /*text*/) { return false; }
    virtual bool open_url(const std::string& /*url*/) { return true; }
    virtual bool show_url(const std::string& /*url*/) { return true; }
    virtual bool run_url(const std::string& /*url*/) { return true; }
    virtual bool set_copy_string(const std::string& /*text*/) { return false; }
    virtual std::string get_copy_string() { return {}; }

    // A file, or a folder with its content.
    virtual void delete_file(const std::string& /*path*/) {}
    // Every file of that name in the directory and below it.
    virtual void delete_files_from_directory(const std::string& /*directory*/, const std::string& /*name*/) {}

    virtual bool channel_init() { return false; }
    virtual bool channel_login() { return false; }
    virtual bool channel_logout() { return false; }
    virtual bool change_account_login() { return false; }
    virtual bool wechat_login() { return false; }
    virtual bool umeng_init(const std::string& /*user_id*/, const std::string& /*tags*/) { return false; }

    // Scene 0 is a chat, 1 the timeline.
    virtual bool share_wechat(const std::string& /*title*/, const std::string& /*description*/,
                              const std::string& /*icon*/, const std::string& /*link*/, int /*scene*/) {
        return false;
    }
    virtual bool share_wechat_image(const std::string& /*path*/, int /*scene*/) { return false; }

    virtual bool create_custom_image(int /*width*/, int /*height*/) { return false; }
    virtual int start_audio_record() { return -1; }
    // The path of "sound.wav": 16-bit stereo at 22050 Hz.
    virtual std::string finish_audio_record(int /*flag*/) { return {}; }

    // pay_alipay, pay_weixinpay or channel_pay. False when the host lacks that one. Call hand_over_payment, not this.
    virtual bool pay(payment_channel /*channel*/, const struct_payment_order& /*order*/) { return false; }
};

// The host must outlive its use. Null leaves a host that lacks every method.
void set_host(class_host* host);
class_host& get_host();

// Forgets any undelivered result of the channel, so that it cannot pass for this order's, and asks the host to pay.
// False when the host lacks the method; else host_answers::take_payment gives the result later.
bool hand_over_payment(payment_channel channel, const struct_payment_order& order);

}  // namespace hall
