#include "core/host/java_host.h"

#include "core/host/java_callbacks.h"
#include "core/host/java_class.h"

namespace hall {
namespace {

class class_java_host : public class_host {
public:
    class_java_host(JavaVM* machine, jclass helper) : m_helper(machine, helper) { bind_java_callbacks(m_helper); }

    void show_messagebox(const std::string& title, const std::string& text, int type) override {
        m_helper.call_void("show_messagebox", {title, text, type});
    }
    std::string get_package_name() override {
        return m_helper.call_text("get_package_name", class_host::get_package_name());
    }
    std::string get_device_id() override { return m_helper.call_text("get_device_id", class_host::get_device_id()); }
    std::string get_device_name() override {
        return m_helper.call_text("get_device_name", class_host::get_device_name());
    }
    std::string get_phone_number() override {
        return m_helper.call_text("get_phone_number", class_host::get_phone_number());
    }
    bool get_wifi_status() override { return m_helper.call_bool("get_wifi_status", class_host::get_wifi_status()); }
    int get_curr_battery() override { return m_helper.call_int("get_curr_battery", class_host::get_curr_battery()); }
    bool get_install_status(const std::string& package) override {
        return m_helper.call_bool("get_install_status", class_host::get_install_status(package), {package});
    }
    bool get_install_plugin() override {
        return m_helper.call_bool("get_install_plugin", class_host::get_install_plugin());
    }
    int get_plugin_version() override {
        return m_helper.call_int("get_plugin_version", class_host::get_plugin_version());
    }
    std::string get_storage_key() override { return m_helper.call_bytes("get_storage_key"); }
    bool send_sms(const std::string& recipient, const std::string& text) override {
        return m_helper.call_bool("send_sms", class_host::send_sms(recipient, text), {recipient, text});
    }
    bool open_url(const std::string& url) override {
        return m_helper.call_bool("open_url", class_host::open_url(url), {url});
    }
    bool show_url(const std::string& url) override {
        return m_helper.call_bool("show_url", class_host::show_url(url), {url});
    }
    bool run_url(const std::string& url) override {
        return m_helper.call_bool("run_url", class_host::run_url(url), {url});
    }
    bool set_copy_string(const std::string& text) override {
        return m_helper.call_bool("set_copy_string", class_host::set_copy_string(text), {text});
    }
    std::string get_copy_string() override {
        return m_helper.call_text("get_copy_string", class_host::get_copy_string());
    }
    void delete_file(const std::string& path) override { m_helper.call_void("delete_file", {path}); }
    void delete_files_from_directory(const std::string& directory, const std::string& name) override {
        m_helper.call_void("delete_files_from_directory", {directory, name});
    }
    bool channel_init() override { return m_helper.call_bool("channel_init", class_host::channel_init()); }
    bool channel_login() override { return m_helper.call_bool("channel_login", class_host::channel_login()); }
    bool channel_logout() override { return m_helper.call_bool("channel_logout", class_host::channel_logout()); }
    bool change_account_login() override {
        return m_helper.call_bool("change_account_login", class_host::change_account_login());
    }
    bool wechat_login() override { return m_helper.call_bool("wechat_login", class_host::wechat_login()); }
    bool umeng_init(const std::string& user_id, const std::string& tags) override {
        return m_helper.call_bool("umeng_init", class_host::umeng_init(user_id, tags), {user_id, tags});
    }
    bool share_wechat(const std::string& title, const std::string& description, const std::string& icon,
                      const std::string& link, int scene) override {
        return m_helper.call_bool("share_wechat", class_host::share_wechat(title, description, icon, link, scene),
                                  {title, description, icon, link, scene});
    }
    bool share_wechat_image(const std::string& path, int scene) override {
        return m_helper.call_bool("share_wechat_image", class_host::share_wechat_image(path, scene), {path, scene});
    }
    bool create_custom_image(int width, int height) override {
        return m_helper.call_bool("create_custom_image", class_host::create_custom_image(width, height),
                                  {width, height});
    }
    int start_audio_record() override {
        return m_helper.call_int("start_audio_record", class_host::start_audio_record());
    }
    std::string finish_audio_record(int flag) override {
        return m_helper.call_text("finish_audio_record", class_host::finish_audio_record(flag), {flag});
    }
    bool pay(payment_channel channel, const struct_payment_order& order) override {
        const auto texts = payment_arguments(order);
        return m_helper.call_void(payment_method_name(channel), {texts.begin(), texts.end()});
    }

private:
    class_java_class m_helper;
};

}  // namespace

std::unique_ptr<class_host> make_java_host(JavaVM* machine, jclass helper) {
    return std::make_unique<class_java_host>(machine, helper);
}

}  // namespace hall
