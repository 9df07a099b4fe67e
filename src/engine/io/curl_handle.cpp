#include "engine/io/curl_handle.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/base/text.h"

namespace engine {

namespace {

constexpr const char* web_protocols = "http,https";
constexpr long most_redirects = 10;

// Callers paste raw text into their queries and the servers expect it so. Only what a request line cannot carry is
// escaped, and "#", which would cut the query short.
std::string escape_for_request(const std::string& url) {
    std::string escaped;
    bool in_query = false;
    for (const unsigned char byte : url) {
        in_query |= byte == '?';
        if (byte <= ' ' || byte >= 0x7f || (byte == '#' && in_query)) {
            escaped += format("%%%02X", byte);
        } else {
            escaped += static_cast<char>(byte);
        }
    }
    return escaped;
}

// Setting the list overrides the user's own, so that one is carried over.
std::string hosts_without_proxy() {
    const char* own = std::getenv("no_proxy");
    if (!own) own = std::getenv("NO_PROXY");
    const std::string hosts = own ? own : "";
    return hosts == "*" ? hosts : "localhost,127.0.0.0/8,::1," + hosts;
}

// libcurl reads a scheme in either case.
bool is_https(const std::string& url) {
    constexpr std::string_view scheme = "https:";
    return strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
}

CURL* make_handle() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_easy_init();
}

std::string lower(std::string text) {
    for (auto& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return text;
}

using UrlParts = std::unique_ptr<CURLU, void (*)(CURLU*)>;

UrlParts parts_of(const std::string& url) {
    UrlParts parts(curl_url(), curl_url_cleanup);
    if (parts && curl_url_set(parts.get(), CURLUPART_URL, escape_for_request(url).c_str(), 0) != CURLUE_OK) {
        parts.reset();
    }
    return parts;
}

std::optional<std::string> part_of(const UrlParts& parts, CURLUPart which, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(parts.get(), which, &text, flags) != CURLUE_OK) return {};
    std::string value = text;
    curl_free(text);
    return value;
}

// Path parameters, as in "..;/", count as part of the segment that they follow.
bool is_dot_segment(std::string_view segment) {
    segment = segment.substr(0, segment.find(';'));
    return segment == "." || segment == "..";
}

}  // namespace

std::optional<WebOrigin> web_origin(const std::string& url) {
    const auto parts = parts_of(url);
    if (!parts) return {};
    const auto scheme = part_of(parts, CURLUPART_SCHEME), host = part_of(parts, CURLUPART_HOST),
               port = part_of(parts, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port || host->empty()) return {};
    WebOrigin origin{lower(*scheme), lower(*host), std::atoi(port->c_str())};
    // "host." is the same host.
    if (origin.host.size() > 1 && origin.host.ends_with('.')) origin.host.pop_back();
    if (origin.scheme != "http" && origin.scheme != "https") return {};
    return origin;
}

std::optional<std::string> web_path(const std::string& url) {
    if (!web_origin(url)) return {};
    auto path = part_of(parts_of(url), CURLUPART_PATH, CURLU_URLDECODE);
    // Some servers read an overlong UTF-8 sequence as the character it spells, such as ".".
    const auto readable = [](unsigned char c) { return c > ' ' && c < 0x7f && c != '%' && c != '\\'; };
    if (!path || !std::ranges::all_of(*path, readable)) return {};
    for (std::size_t start = 0; start <= path->size();) {
        const auto end = std::min(path->find('/', start), path->size());
        if (is_dot_segment(std::string_view(*path).substr(start, end - start))) return {};
        start = end + 1;
    }
    return path;
}

CurlHandle::CurlHandle() : m_handle(make_handle()) {
    set(CURLOPT_PROTOCOLS_STR, web_protocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, most_redirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_NOPROXY, hosts_without_proxy().c_str());
    // An abandoned transfer does not wait for its name look-up.
    set(CURLOPT_QUICK_EXIT, 1L);
}

CurlHandle::~CurlHandle() {
    curl_easy_cleanup(m_handle);
    curl_global_cleanup();
}

std::string CurlHandle::host() const {
    const char* address = nullptr;
    curl_easy_getinfo(m_handle, CURLINFO_EFFECTIVE_URL, &address);
    CURLU* parts = curl_url();
    char* host = nullptr;
    std::string result = "?";
    if (address && curl_url_set(parts, CURLUPART_URL, address, CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        result = host;
    }
    curl_free(host);
    curl_url_cleanup(parts);
    return result;
}

void CurlHandle::setAddress(const std::string& url, const std::string& extra_ca_file) {
    set(CURLOPT_URL, escape_for_request(url).c_str());
    // A reply to a verified request must come from a verified server, wherever it is redirected.
    set(CURLOPT_REDIR_PROTOCOLS_STR, is_https(url) ? "https" : web_protocols);
    // This replaces the system's bundle only: the same authorities are still found in its certificate folder.
    if (!extra_ca_file.empty()) set(CURLOPT_CAINFO, extra_ca_file.c_str());
}

}  // namespace engine
