// Makes the archives that tests feed to the client.
#pragma once

#include <cstdint>
#include <string>

namespace test {

// The bytes of a zip file with one entry.
std::string zip_of(const std::string& entry, const std::string& content);
// A small archive whose one entry unpacks to `size` zero bytes: a bomb, built without holding what it unpacks to.
std::string zip_of_zeros(const std::string& entry, std::uint64_t size);

}  // namespace test
