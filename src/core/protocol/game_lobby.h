// The client of the login server: brings the configuration up to date, checks the version, logs the player on and
// starts the push client.
#pragma once

#include "core/net/game_socket.h"
#include "core/net/listener.h"
#include "core/protocol/archive_receiver.h"
#include "core/protocol/login_server.h"
#include "core/protocol/operator_connection.h"

namespace hall {

// Any other code is the server's refusal, with its message in GBK.
namespace logon_result {
inline constexpr int accepted = 0;           // the user record is filled
inline constexpr int connection_failed = 1;  // the text is the connect or close code in decimal
inline constexpr int version_too_old = 2;
inline constexpr int archive_failed = 10;
inline constexpr int ready = 12;  // the connection stays open for enter_lobby_by_local
inline constexpr int finished = 9204;
}  // namespace logon_result

class class_logon_callback {
public:
    virtual void on_logon_result(int code, const std::string& text) = 0;

protected:
    ~class_logon_callback() = default;
};

class class_game_lobby final : private class_game_socket_callback {
public:
    // Does not connect.
    void init_game_lobby(const std::string& addresses, int port, listener<class_logon_callback> callback);
    void withdraw_callback(const class_logon_callback* own) { m_callback.withdraw(own); }

    // Each starts over on a new connection. The first runs the handshake up to logon_result::ready.
    bool send_lobby_by_files();
    bool enter_lobby_by_logon(const std::string& account, const std::string& password);
    // With the saved account, or as a guest when there is none.
    bool enter_lobby_by_register();
    bool enter_lobby_by_phone(const std::string& phone, const std::string& code);
    // With the store's WeChat code.
    bool enter_lobby_by_wechat();
    bool enter_lobby_by_channel(const std::string& token, const std::string& account, const std::string& password);

    // On the connection that reported logon_result::ready.
    bool enter_lobby_by_local(const std::string& account, const std::string& password);

    // No result follows.
    void close_socket();
    void update() { m_socket.update(); }

private:
    enum class logon_kind { guest, account, phone, wechat, files, channel };

    struct logon_request {
        logon_kind kind = logon_kind::account;
        std::string account, password, channel_token, phone, phone_code;
    };

    void on_socket_connect(int code) override;
    void on_socket_close(int code) override;
    void on_socket_receive(int main, int sub, packet_reader reply) override;

    bool connect_for(logon_request request);
    bool send(int sub, std::string_view request);
    void send_archive_digests();
    void send_lobby_by_version();
    void send_lobby_by_logon_mask();
    void send_lobby_by_module_mask();
    void send_lobby_by_pay_mask();
    void send_guest_logon();
    bool send_lobby_by_account();
    void send_phone_logon();
    void send_wechat_logon();
    void send_channel_logon();

    void check_archive(bool written, bool ended);
    void on_archives_done();
    void on_versions(packet_reader reply);
    void on_logon_mask(packet_reader reply);
    void on_accepted(packet_reader reply);
    void on_refused(packet_reader reply);
    void on_module_mask(packet_reader reply);
    void on_pay_mask(packet_reader reply);
    void report(int code, const std::string& text = {});

    class_game_socket m_socket{*this, operator_connection()};
    login_server m_server;
    archive_receiver m_archives;
    logon_request m_request;
    listener<class_logon_callback> m_callback;
};

class_game_lobby* get_share_game_lobby();

}  // namespace hall
