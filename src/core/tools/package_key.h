// The operator's key for downloaded packages: an Ed25519 public key that operator.json names as the base64 body of its
// PEM form. A manifest or a hall package is the operator's only when this key has signed it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/hall.h"

struct evp_pkey_st;

namespace hall {

// The detached signature of a file travels beside it, under its name with this added.
inline constexpr std::string_view signature_extension = ".sig";
inline constexpr std::size_t signature_size = 64;

class package_key {
public:
    // Empty unless the text holds an Ed25519 public key.
    explicit package_key(std::string_view text);

    explicit operator bool() const { return m_key != nullptr; }

    // False for an empty key, too.
    bool verify(std::string_view bytes, std::string_view signature) const;
    // The same for a file's content; false when it cannot be read.
    bool verify_file(const std::string& path, std::string_view signature) const;

private:
    std::shared_ptr<evp_pkey_st> m_key;
};

// A signature file's content, read no further than a signature goes: empty when the file is longer or unreadable.
std::string read_signature(const std::string& path);

// The lower-case hexadecimal SHA-256 of a file's content. Empty when it cannot be read.
std::string file_sha256(const std::string& path);

}  // namespace hall
