// The saved password's protection: AES-256-GCM under the key of the host's key store, tied to the account's name.
#pragma once

#include <string>

#include "core/hall.h"

namespace hall {

// A text for the database. Empty when the key is not a whole key.
std::string seal_password(const std::string& key, const std::string& account, const std::string& password);

// Empty when the text was changed, or sealed for another account or under another key.
std::string open_password(const std::string& key, const std::string& account, const std::string& sealed);

}  // namespace hall
