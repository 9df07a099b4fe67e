/*
 * Seals a password into a hexadecimal text and opens it again. Both directions share run_cipher,
 * which works in place on a copy of the text and reports failure as false; the two public
 * functions turn that into an empty answer.
 */
#include "core/store/password_seal.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "core/host/host.h"
#include "core/tools/tools.h"

namespace hall {

namespace {

// The sealed text is the nonce, the tag and the enciphered password, in hexadecimal.
constexpr int nonce_size = 12, tag_size = 16;

// Needs a text that can be written to, which is why run_cipher takes the key, nonce and account by
// value.
unsigned char* bytes_of(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// Turns `text` in place. Encrypting fills `tag`; decrypting checks it.
bool run_cipher(bool encrypt, std::string key, std::string nonce, std::string account, std::string& text,
                std::string& tag) {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> owner(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    auto* context = owner.get();
    int written = 0;
    // The order matters. The key's size is checked before OpenSSL reads it, as it is told no
    // length. The account goes in with no output buffer, so the tag covers it but it is not
    // enciphered. Decrypting needs the tag before the final step, and encrypting has it only
    // afterwards. `text` is already changed when that step fails, so it may be used only after
    // true.
    return context && key.size() == class_host::storage_key_size &&
           EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, bytes_of(key), bytes_of(nonce), encrypt) == 1 &&
           EVP_CipherUpdate(context, nullptr, &written, bytes_of(account), static_cast<int>(account.size())) == 1 &&
           EVP_CipherUpdate(context, bytes_of(text), &written, bytes_of(text), static_cast<int>(text.size())) == 1 &&
           (encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, tag_size, tag.data()) == 1) &&
           EVP_CipherFinal_ex(context, bytes_of(text) + text.size(), &written) == 1 &&
           (!encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, tag_size, tag.data()) == 1);
}

}  // namespace

// A new random nonce each time makes two seals of one password differ; GCM must not reuse a nonce
// under the same key. Eight password bytes give 12 + 16 + 8 = 36 bytes, or 72 digits.
std::string seal_password(const std::string& key, const std::string& account, const std::string& password) {
    std::string nonce(nonce_size, '\0'), tag(tag_size, '\0'), text = password;
    if (RAND_bytes(bytes_of(nonce), nonce_size) != 1 || !run_cipher(true, key, nonce, account, text, tag)) return {};
    return class_tools::hex_encode(nonce + tag + text);
}

std::string open_password(const std::string& key, const std::string& account, const std::string& sealed) {
    const auto bytes = class_tools::hex_decode(sealed);
    // Keeps the cuts below within the text: substr throws when it starts past the end.
    if (bytes.size() < nonce_size + tag_size) return {};
    std::string tag = bytes.substr(nonce_size, tag_size), text = bytes.substr(nonce_size + tag_size);
    return run_cipher(false, key, bytes.substr(0, nonce_size), account, text, tag) ? text : std::string();
}

}  // namespace hall
