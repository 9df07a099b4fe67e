// What the two transfer figures share: a client's folders and host, and the plain libcurl they are measured against.
#pragma once

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench.h"
#include "engine/io/file_utils.h"
#include "support/test_host.h"

namespace bench {

// Not the harness's Client, whose name it must not share: the linker would take one's constructor for the other's.
struct TransferClient {
    TransferClient() { engine::FileUtils::instance().setWritablePath(folder / "files"); }

    test::TempFolder folder;
    test::TestHost host;
};

// One handle, so that the connection is kept from one file to the next.
class PlainCurl {
public:
    void fetch(const std::string& url, const std::string& path) {
        FILE* file = std::fopen(path.c_str(), "wb");
        require(file, "cannot create a file");
        curl_easy_setopt(m_handle.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_handle.get(), CURLOPT_NOPROXY, "*");
        curl_easy_setopt(m_handle.get(), CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(m_handle.get(), CURLOPT_WRITEDATA, file);
        const auto result = curl_easy_perform(m_handle.get());
        require(std::fclose(file) == 0 && result == CURLE_OK, "the plain transfer failed");
    }

private:
    std::unique_ptr<CURL, void (*)(CURL*)> m_handle{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace bench
