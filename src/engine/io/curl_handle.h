// A libcurl handle set up the way every transfer of ours runs: http and https only, certificates always verified.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// Made on the main thread; then used by one thread at a time. It keeps its connections from one transfer to the next.
class CurlHandle {
public:
    CurlHandle();
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    // `extra_ca_file` is trusted beside the system's authorities; it may be empty.
    void setAddress(const std::string& url, const std::string& extra_ca_file);

    template <class T>
    void set(CURLoption option, T value) {
        curl_easy_setopt(m_handle, option, value);
    }

    CURL* get() const { return m_handle; }

private:
    CURL* m_handle;
};

}  // namespace engine
