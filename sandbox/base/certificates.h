// The sandbox's own certificate authority, and the certificate that it gives the entry service.
#pragma once

#include <string>

namespace sandbox {

// Paths of PEM files.
struct Certificates {
    std::string authority;
    std::string server;  // for "localhost" and 127.0.0.1
    std::string server_key;
};

// Makes the files in `folder` unless they are there. The authority's key is thrown away, so it can sign nothing else.
Certificates prepare_certificates(const std::string& folder);

}  // namespace sandbox
