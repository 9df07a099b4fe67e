/*
 * Checks Ed25519 signatures over bytes or whole files with OpenSSL, and reads the signatures and
 * digests that go with them. A package_key is parsed once, by its constructor; when that fails it
 * stays empty and verify() refuses everything. verify_file() and file_sha256() see a file through
 * a mapped_file, which unmaps it when they return, while read_signature() copies into a small
 * buffer.
 */
#include "core/tools/package_key.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/tools/tools.h"

namespace hall {

namespace {

using digest_context = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;

// A file's content in memory without a copy: a hall package may be far larger than a game's files.
class mapped_file {
public:
    explicit mapped_file(const std::string& path) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) return;
        struct stat status;
        if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
            m_size = static_cast<std::size_t>(status.st_size);
            m_readable = true;
            // mmap() refuses a length of 0, so an empty file keeps the null pointer and still
            // counts as readable.
            if (m_size > 0) m_bytes = mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, file, 0);
            if (m_bytes == MAP_FAILED) m_readable = false;
        }
        // The mapping outlives the descriptor, so it can be closed here in either case.
        close(file);
    }

    ~mapped_file() {
        if (m_bytes != MAP_FAILED && m_bytes != nullptr) munmap(m_bytes, m_size);
    }

    mapped_file(const mapped_file&) = delete;
    mapped_file& operator=(const mapped_file&) = delete;

    explicit operator bool() const { return m_readable; }
    std::string_view bytes() const {
        return m_size == 0 ? std::string_view() : std::string_view(static_cast<const char*>(m_bytes), m_size);
    }

private:
    void* m_bytes = nullptr;
    std::size_t m_size = 0;
    bool m_readable = false;
};

const unsigned char* unsigned_bytes(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

}  // namespace

package_key::package_key(std::string_view text) {
    const auto der = class_tools::base64_decode(text);
    // Encoding the bytes again must give the same text, so another spelling of the same key leaves
    // this one empty.
    if (class_tools::base64_encode(der) != text) return;
    const auto* start = unsigned_bytes(der);
    std::shared_ptr<EVP_PKEY> key(d2i_PUBKEY(nullptr, &start, static_cast<long>(der.size())), EVP_PKEY_free);
    // d2i_PUBKEY() moves start past what it has parsed, so the last test turns away a key with
    // bytes after it.
    if (key && EVP_PKEY_id(key.get()) == EVP_PKEY_ED25519 && start == unsigned_bytes(der) + der.size()) {
        m_key = std::move(key);
    }
}

bool package_key::verify(std::string_view bytes, std::string_view signature) const {
    if (!m_key || signature.size() != signature_size) return false;
    const digest_context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named and the bytes go in with one call.
    // OpenSSL may report an error as a negative value, so only 1 is success.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, m_key.get()) == 1 &&
           EVP_DigestVerify(context.get(), unsigned_bytes(signature), signature.size(), unsigned_bytes(bytes),
                            bytes.size()) == 1;
}

bool package_key::verify_file(const std::string& path, std::string_view signature) const {
    const mapped_file file(path);
    return file && verify(file.bytes(), signature);
}

std::string read_signature(const std::string& path) {
    // O_NONBLOCK keeps open() from waiting on a pipe that has no writer.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return {};
    // One byte more than a signature, so a file that grows after fstat() fills 65 bytes and comes
    // back empty.
    std::string signature(signature_size + 1, '\0');
    std::size_t size = 0;
    struct stat status;
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) <= signature_size) {
        ssize_t got = 0;
        while (size < signature.size() && (got = read(file, signature.data() + size, signature.size() - size)) > 0) {
            size += static_cast<std::size_t>(got);
        }
    }
    close(file);
    signature.resize(size <= signature_size ? size : 0);
    return signature;
}

std::string file_sha256(const std::string& path) {
    const mapped_file file(path);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!file || EVP_Digest(file.bytes().data(), file.bytes().size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    return class_tools::hex_encode({reinterpret_cast<const char*>(digest), size});
}

}  // namespace hall
