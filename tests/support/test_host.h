// A host that records what it is asked and lets the test answer. It is the hall's host for as long as it lives.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/host/host.h"
#include "support/paths.h"

namespace test {

// host.calls("share_wechat") lists the arguments of each call, numbers in decimal, in the Java method's order.
// Later answers are the test's to give: host.answer(hall::answer_kind::wechat_login, 0, "code").
// Files are really deleted.
class TestHost : public hall::class_host {
public:
    using Arguments = std::vector<std::string>;

    TestHost();
    ~TestHost() override;

    // Methods go by their Java names; the payments are "pay_alipay", "pay_weixinpay" and "channel_pay".
    std::vector<Arguments> calls(const std::string& method) const;
    Arguments last_call(const std::string& method) const;  // empty when there was none
    void forget_calls() { m_calls.clear(); }
    // From now on the method gives the result of a host without it, and is not recorded.
    void lack(const std::string& method) { m_lacking.insert(method); }

    void answer(hall::answer_kind kind, int code, const std::string& text = {});
    // Closes the open message box with "ok" or "cancel".
    void answer_message_box(const std::string& answer);
    // Answers on the channel of the last order.
    void answer_payment(const std::string& text);
    // Saves the bytes and answers create_custom_image with their path, which it returns.
    std::string answer_custom_image(const std::string& picture);

    std::string message_box;               // the text of the open box; empty when there is none
    std::vector<std::string> opened_urls;  // through open_url, show_url and run_url
    std::string clipboard;
    std::string shared_picture;  // the bytes of the file last given to share_wechat_image
    hall::struct_payment_order last_order;
    std::string recording;  // the WAV file that a recording gives; at first a second of a tone
    std::string device_id = "test-device-0001";
    std::string storage_key = std::string(storage_key_size, 'k');
    std::string phone_number;
    std::set<std::string> missing_packages;
    bool wifi = true;
    int battery = 80;

    void show_messagebox(const std::string& title, const std::string& text, int type) override;
    std::string get_package_name() override;
    std::string get_device_id() override;
    std::string get_device_name() override;
    std::string get_phone_number() override;
    bool get_wifi_status() override;
    int get_curr_battery() override;
    bool get_install_status(const std::string& package) override;
    bool get_install_plugin() override;
    int get_plugin_version() override;
    std::string get_storage_key() override;
    bool send_sms(const std::string& recipient, const std::string& text) override;
    bool open_url(const std::string& url) override;
    bool show_url(const std::string& url) override;
    bool run_url(const std::string& url) override;
    bool set_copy_string(const std::string& text) override;
    std::string get_copy_string() override;
    void delete_file(const std::string& path) override;
    void delete_files_from_directory(const std::string& directory, const std::string& name) override;
    bool channel_init() override;
    bool channel_login() override;
    bool channel_logout() override;
    bool change_account_login() override;
    bool wechat_login() override;
    bool umeng_init(const std::string& user_id, const std::string& tags) override;
    bool share_wechat(const std::string& title, const std::string& description, const std::string& icon,
                      const std::string& link, int scene) override;
    bool share_wechat_image(const std::string& path, int scene) override;
    bool create_custom_image(int width, int height) override;
    int start_audio_record() override;
    std::string finish_audio_record(int flag) override;
    bool pay(hall::payment_channel channel, const hall::struct_payment_order& order) override;

private:
    // False when the host lacks the method.
    bool record(const std::string& method, Arguments arguments = {});
    bool record_url(const std::string& method, const std::string& url);

    std::vector<std::pair<std::string, Arguments>> m_calls;
    std::set<std::string> m_lacking;
    hall::payment_channel m_last_channel = hall::payment_channel::channel;
    TempFolder m_folder;
};

}  // namespace test
