// What belongs to the operator and is not compiled in: the content of operator.json.
#pragma once

#include <string>
#include <vector>

#include "core/hall.h"
#include "core/net/cipher_settings.h"

namespace hall {

struct operator_settings {
    std::string login_hosts, demo_host, test_host, entry_host, statistics_host;
    std::string ca_file;  // a full path, trusted beside the system's authorities; may be empty
    std::string award_key;
    std::string package_key;  // may be empty: then downloaded packages are not verified
    std::string java_helper_class;
    // The services that a game's request may carry the player's session to: http or https addresses, each the start of
    // the addresses of one service. May be empty.
    std::vector<std::string> game_services;
    cipher_settings cipher;
};

// Fills `settings` from the file's text. Answers what is wrong with it, for the operator to read, or an empty text.
[[nodiscard]] std::string parse_operator_settings(const std::string& text, operator_settings& settings);

// Reads the packaged operator.json into the settings below and hands its CA file to the HTTP client. Answers as above.
[[nodiscard]] std::string load_operator_settings();

// Main thread: a worker is handed a copy of what it needs.
operator_settings& get_operator_settings();

}  // namespace hall
