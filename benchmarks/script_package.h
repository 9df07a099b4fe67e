// The package of the update figures: 1,000 scripts of 4 KB, each in an archive of its own.
#pragma once

#include <openssl/evp.h>

#include <string>

#include "core/store/operator_settings.h"
#include "core/tools/tools.h"
#include "engine/base/text.h"
#include "sandbox/base/signer.h"
#include "support/package_server.h"
#include "support/zip.h"

namespace bench {

constexpr int script_package = 7, script_count = 1000;

inline std::string script_name(int file) { return std::to_string(file) + ".lua"; }

inline std::string script_text(int file) {
    constexpr std::size_t size = 4096;
    std::string script;
    while (script.size() < size) script += "total = total + " + std::to_string(file * script.size()) + "\n";
    return script;
}

inline void publish_scripts(test::PackageServer& server) {
    std::string elements;
    for (int file = 0; file < script_count; ++file) {
        elements += server.put_file(script_package, script_name(file), script_text(file));
    }
    server.put_manifest(script_package, 1, elements);
}

inline std::string sha256_of(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    return hall::class_tools::hex_encode({reinterpret_cast<const char*>(digest), size});
}

// The same, signed with a key of its own that the client is then told to trust, as the operator's packages are.
inline void publish_signed_scripts(test::PackageServer& server) {
    const auto signer = sandbox::Signer::stranger();
    hall::get_operator_settings().package_key = signer.public_key();
    std::string elements;
    for (int file = 0; file < script_count; ++file) {
        const auto name = script_name(file), text = script_text(file);
        server.put_file(script_package, name, text);
        elements += engine::format(R"(<file name="%s.zip" src_md5="%s" src_sha256="%s" size="%zu"/>)", name.c_str(),
                                   hall::class_tools::md5(text).c_str(), sha256_of(text).c_str(),
                                   test::zip_of(name, text).size());
    }
    // The signed text names its package, so that another's cannot stand in for it.
    const auto manifest =
        engine::format(R"(<list package="%d" version="1">%s</list>)", script_package, elements.c_str());
    server.put(script_package, "list.xml", manifest);
    server.put(script_package, "list.xml.sig", signer.sign(manifest));
}

}  // namespace bench
