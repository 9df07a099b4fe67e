// Signs what the sandbox serves, as an operator signs its packages: Ed25519, with the signature in a file of its own.
#pragma once

#include <memory>
#include <string>

struct evp_pkey_st;

namespace sandbox {

// Any thread.
class Signer {
public:
    // Reads the private key of a PEM file. Throws when the file holds no Ed25519 key.
    explicit Signer(const std::string& key_file);
    // A key made now, which no client trusts.
    static Signer stranger();

    std::string sign(const std::string& bytes) const;
    // As operator.json names it: the base64 body of the public key's PEM form.
    std::string public_key() const;

private:
    explicit Signer(std::shared_ptr<evp_pkey_st> key) : m_key(std::move(key)) {}

    std::shared_ptr<evp_pkey_st> m_key;
};

}  // namespace sandbox
