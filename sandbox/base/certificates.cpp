/*
 * Makes a small certificate authority and a server certificate signed by it, and stores them as
 * PEM files. describe fills in everything but the issuer and signature, which sign_and_write adds
 * just before writing. The authority's key lives only in memory during the call, so a lost server
 * certificate means making the whole set anew. OpenSSL objects are held in unique_ptrs that free
 * them when a step throws.
 */
#include "sandbox/base/certificates.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>

#include "sandbox/base/tools.h"

namespace sandbox {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

constexpr long day = 24L * 60 * 60;

Key make_key() {
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!key) throw std::runtime_error("cannot make a key");
    return key;
}

Certificate describe(const std::string& name, const Key& key,
                     std::initializer_list<std::pair<int, const char*>> extensions) {
    Certificate certificate(X509_new(), X509_free);
    auto* raw = certificate.get();
    X509_set_version(raw, X509_VERSION_3);
    // Adding 1 keeps the serial number from being 0.
    ASN1_INTEGER_set(X509_get_serialNumber(raw), 1 + random_below(1 << 30));
    // Starting a day back lets a client whose clock runs somewhat behind accept a fresh
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(raw), -day);
    X509_gmtime_adj(X509_getm_notAfter(raw), 3650 * day);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(raw), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    X509_set_pubkey(raw, key.get());
    for (const auto& [id, value] : extensions) {
        auto* extension = X509V3_EXT_conf_nid(nullptr, nullptr, id, value);
        X509_add_ext(raw, extension, -1);
        // X509_add_ext adds a copy, so this one is still ours to free.
        X509_EXTENSION_free(extension);
    }
    return certificate;
}

template <class Writer>
void write_pem(const std::string& path, Writer write) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
    // A writer that fails throws here, before anything is written to the path.
    if (!write(memory.get())) throw std::runtime_error("cannot make " + path);
    char* text = nullptr;
    const auto size = BIO_get_mem_data(memory.get(), &text);
    // The text belongs to the BIO, so it is copied out while the BIO is alive.
    write_file(path, std::string(text, size));
}

}  // namespace

Certificates prepare_certificates(const std::string& folder) {
    // The names are appended directly, so `folder` must end with a slash.
    Certificates files{folder + "ca.pem", folder + "server.pem", folder + "server.key"};
    // Only the last file written is looked for: a run that broke off earlier left no ca.pem, and
    // the set is made again. Deleting ca.pem renews all three.
    if (access(files.authority.c_str(), R_OK) == 0) return files;

    const auto authority_key = make_key(), server_key = make_key();
    const auto authority =
        describe("Hall sandbox CA " + random_hex(8), authority_key,
                 {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign"}});
    // Clients compare the host with these alternative names, and an address needs an IP entry of
    // its own.
    const auto server = describe("localhost", server_key, {{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"}});

    const auto sign_and_write = [&](const Certificate& certificate, const std::string& path) {
        // The signature covers the issuer, so it is set first. For the authority, issuer and
        // subject are the same, which makes it self-signed.
        X509_set_issuer_name(certificate.get(), X509_get_subject_name(authority.get()));
        write_pem(path, [&](BIO* out) {
            return X509_sign(certificate.get(), authority_key.get(), EVP_sha256()) &&
                   PEM_write_bio_X509(out, certificate.get());
        });
    };
    write_pem(files.server_key, [&](BIO* out) {
        // No cipher is given, so the key loads without a passphrase.
        return PEM_write_bio_PrivateKey(out, server_key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    chmod(files.server_key.c_str(), S_IRUSR | S_IWUSR);
    sign_and_write(server, files.server);
    sign_and_write(authority, files.authority);  // last: it marks the set as complete
    return files;
}

}  // namespace sandbox
