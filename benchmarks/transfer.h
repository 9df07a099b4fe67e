// What the transfer figures share: a client's folders and host, and the plain libcurl they are measured against.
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

// The downloader's buffers, so that a baseline differs from it only in what the downloader adds.
constexpr long receive_buffer_bytes = 256 << 10;
constexpr std::size_t file_buffer_bytes = 128 << 10;

// One handle, so that the connection is kept from one file to the next. One thread at a time.
class PlainCurl {
public:
    PlainCurl() {
        curl_easy_setopt(m_handle.get(), CURLOPT_NOPROXY, "*");
        curl_easy_setopt(m_handle.get(), CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(m_handle.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_handle.get(), CURLOPT_BUFFERSIZE, receive_buffer_bytes);
    }

    void fetch(const std::string& url, const std::string& path) {
        FILE* file = std::fopen(path.c_str(), "wb");
        require(file, "cannot create a file");
        std::setvbuf(file, m_file_buffer.get(), _IOFBF, file_buffer_bytes);
        curl_easy_setopt(m_handle.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_handle.get(), CURLOPT_WRITEDATA, file);
        const auto result = curl_easy_perform(m_handle.get());
        require(std::fclose(file) == 0 && result == CURLE_OK, "the plain transfer failed");
    }

private:
    std::unique_ptr<CURL, void (*)(CURL*)> m_handle{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<char[]> m_file_buffer = std::make_unique<char[]>(file_buffer_bytes);
};

}  // namespace bench
