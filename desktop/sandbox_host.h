// The desktop host, with the sandbox's /host/ services in the place of WeChat, the channel, the payment providers
// and the phone network.
#pragma once

#include <utility>
#include <vector>

#include "desktop/desktop_host.h"

namespace desktop {

class SandboxHost : public DesktopHost {
public:
    SandboxHost(const std::string& data_folder, std::string web_address)
        : DesktopHost(data_folder), m_address(std::move(web_address)) {}

    bool wechat_login() override;
    bool channel_login() override;
    bool channel_logout() override;
    bool change_account_login() override;
    bool send_sms(const std::string& recipient, const std::string& text) override;
    bool share_wechat(const std::string& title, const std::string& description, const std::string& icon,
                      const std::string& link, int scene) override;
    bool share_wechat_image(const std::string& path, int scene) override;
    bool pay(hall::payment_channel channel, const hall::struct_payment_order& order) override;

private:
    using Query = std::vector<std::pair<std::string, std::string>>;
    // Whether the service agreed, and its "resdata".
    using Reply = engine::Callback<bool, const std::string&>;

    void ask(const std::string& service, const Query& query, const Reply& on_reply);
    static Reply answering(hall::answer_kind kind);
    // Answers only when the player agrees.
    static void confirm(const std::string& question, hall::answer_kind kind);
    void share(const std::string& content, int scene);

    std::string m_address;
};

}  // namespace desktop
