// A libcurl handle set up the way every transfer of ours runs: http and https only, certificates always verified.
#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>

namespace engine {

// Where a web address leads, read as a transfer reads it: the scheme and the host in lower case, and the port.
struct WebOrigin {
    std::string scheme, host;
    int port = 0;

    bool operator==(const WebOrigin&) const = default;
};
// Nothing for an address that is not a whole http or https address.
std::optional<WebOrigin> web_origin(const std::string& url);
// The path that a transfer of the address asks for, its dot segments resolved and its escapes decoded. Nothing for an
// address that is not a whole http or https address, or whose path a server could read as another: one with an escape
// left after decoding, a "." or ".." segment, a backslash, or a byte that is not printable ASCII.
std::optional<std::string> web_path(const std::string& url);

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
    // Of the last transfer, after redirects: the host alone, since the rest of an address may hold secrets.
    std::string host() const;

private:
    CURL* m_handle;
};

}  // namespace engine
