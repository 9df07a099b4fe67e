// The logon screen: takes the login server's handshake to the choice of a logon, and the logon to the lobby.
#pragma once

#include <optional>

#include "core/protocol/game_lobby.h"
#include "engine/base/notification_center.h"
#include "engine/widgets/layout.h"
#include "ui/popups/ui_message_box_ex.h"

namespace hall {

class logon_choices;
class logon_progress;

class layer_logon : public Layout, public class_logon_callback {
public:
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void on_logon_result(int code, const std::string& text) override;
    void keyBackClicked();

private:
    // What is under way, and so what a retry repeats. `entry` is the handshake.
    enum class logon_mode { account, saved_account, guest, channel, wechat, phone, entry };
    struct logon_steps;
    static const logon_steps& steps(logon_mode mode);
    void log_on(logon_mode mode);

    void add_scenery();
    void on_update(float seconds);
    void show_choices();

    // The buttons and popups.
    void on_btn_wechat_login();
    void on_btn_phone_login();
    void on_btn_account();
    void on_btn_channel_login();
    void on_btn_register();
    void on_callback_login();
    void on_do_login(const Notification& request);

    // The requests to the login server.
    class_game_lobby& login_client();
    void send_version_request();
    bool log_on_automatically();
    void send_account_logon();
    void send_saved_account_at_start();
    void send_saved_account();
    void send_register();
    void enter_lobby_by_other();
    void enter_lobby_by_wechat();
    void send_phone_logon();
    void user_begin_login();

    // WeChat and the distribution channel, through the host.
    void start_wechat_login();
    void enter_channel_login();
    void on_wechat_login(int result, const std::string& code);
    void on_channel_login(int result, const std::string& token);
    void give_up_host_login(const std::string& hint);

    // The results, and the ways on from them.
    void on_ready();
    void on_accepted();
    void on_connection_failed(const std::string& reason);
    void on_refused(int code, const std::string& message);
    void ask(Question question);
    void start_logon();
    void on_btn_database_retry();
    void ask_to_retry(const std::string& text, const std::string& button, void (layer_logon::*retry)(),
                      bool with_service = false);
    void on_btn_relink();
    void on_btn_show_logon();
    void on_btn_show_account_error();
    void reopen_account();
    void reopen_phone();
    void stay();
    void on_btn_return_cancel();
    void move_to_lobby();
    void show_lobby();
    void on_update_resourous_result(int code);

    logon_progress* m_progress = nullptr;
    logon_choices* m_choices = nullptr;
    logon_mode m_logon_mode = logon_mode::entry;
    std::string m_entered_account, m_entered_password, m_entered_phone, m_entered_code, m_channel_token;
    std::optional<Question> m_open_question;
    std::string m_lobby_hint;  // what the player is told once the lobby is shown
};

}  // namespace hall
