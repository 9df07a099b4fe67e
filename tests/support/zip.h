// Makes the archives that tests feed to the client.
#pragma once

#include <string>

namespace test {

// The bytes of a zip file with one entry.
std::string zip_of(const std::string& entry, const std::string& content);

}  // namespace test
