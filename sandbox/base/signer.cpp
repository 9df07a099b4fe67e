/*
 * Holds one Ed25519 private key in OpenSSL's form and signs whole byte strings with it. The key is
 * read from a PEM file or freshly generated. Copies of a Signer share it, and the last one frees
 * it.
 */
#include "sandbox/base/signer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <stdexcept>

#include "sandbox/base/tools.h"

namespace sandbox {

Signer::Signer(const std::string& key_file) {
    const auto text = read_file(key_file);
    // The BIO reads the text in place and copies nothing, so the text is declared first and
    // outlives it.
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())),
                                                           BIO_free);
    m_key.reset(PEM_read_bio_PrivateKey(memory.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    if (!m_key || EVP_PKEY_id(m_key.get()) != EVP_PKEY_ED25519)
        throw std::runtime_error(key_file + " is no Ed25519 key");
}

Signer Signer::stranger() {
    return Signer(std::shared_ptr<EVP_PKEY>(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free));
}

std::string Signer::sign(const std::string& bytes) const {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(64, '\0');
    auto size = signature.size();
    // The digest stays null because Ed25519 hashes internally; it also takes the message only in
    // one call.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
        throw std::runtime_error("cannot sign");
    }
    return signature;
}

std::string Signer::public_key() const {
    // Given a null pointer, i2d_PUBKEY() allocates the buffer itself, so it must be freed here.
    unsigned char* der = nullptr;
    const int size = i2d_PUBKEY(m_key.get(), &der);
    if (size <= 0) throw std::runtime_error("cannot write the public key");
    const std::string bytes(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
    return base64(bytes);
}

}  // namespace sandbox
