// The login server's round trips of a logon, made by the least client of the protocol: one thread, a blocking socket
// and the packet codec, at the pace that the protocol sets. The logon scene connects 0.1 s after it is shown, and a
// connection yields one event, its connecting or a packet, every 0.01 s. It sends what the hall sends.
#pragma once

#include <string>

#include "core/net/cipher_settings.h"
#include "harness/installation.h"

namespace bench {

class BareLogon {
public:
    // Reads the hall's own settings, as the hall would, from a copy of the installation's folders.
    explicit BareLogon(const Installation& installation);

    struct Times {
        double to_choices = 0;  // from the start until the server is ready for a logon
        double to_lobby = 0;    // from then, or from a guest's tap, until the logon has finished
    };
    // A new device with no archives, which logs on as a guest on a second connection and then fetches the hall's
    // resources, which it has not got either, four files at a time.
    Times as_new_guest();
    // With the installation's archives and account, on one connection.
    Times with_saved_account();

private:
    class Connection;

    void until_ready(Connection& login, const std::string (&digests)[3]);
    void until_finished(Connection& login, int logon_request, const std::string& logon);
    void fetch_hall_resources();

    const Installation& m_installation;
    hall::cipher_settings m_cipher;
    std::string m_base, m_saved_digests[3];
    int m_guests = 0;
};

}  // namespace bench
