/*
 * Answers the downloader's requests from a table of replies that the test fills in beforehand.
 * Replies are kept by the full target of a request, and each request is noted before its reply is
 * looked up, so unknown targets show up in the list too. Requests and the test's own calls may
 * come from different threads, and one mutex guards both the replies and the list.
 */
#include "support/package_server.h"

#include <utility>

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/update/game_download.h"
#include "engine/base/text.h"
#include "support/zip.h"

namespace test {

using namespace hall;

// The server is the last member, so the table, the list and the mutex exist before it can ask for
// an answer, and outlive it.
PackageServer::PackageServer() : m_server([this](const std::string& request) { return answer(request); }) {
    auto& table = get_share_global_data()->url_table;
    // Entered at the front, ahead of any download address that the table already holds.
    table.insert(table.begin(), {url_id::game_download, "download", m_server.url("")});
}

void PackageServer::put(int package, const std::string& path, const std::string& bytes) {
    set_reply(package, path, ScriptedServer::reply(200, bytes));
}

// For "a/b.txt" the archive is served at "a/b.txt.zip", holds "b.txt", and its element is named
// "b.txt.zip". A path without a slash is its own name, because npos + 1 is 0.
std::string PackageServer::put_file(int package, const std::string& path, const std::string& content) {
    const auto name = path.substr(path.rfind('/') + 1), archive = zip_of(name, content);
    put(package, path + ".zip", archive);
    return file_element(name + ".zip", content, archive.size());
}

void PackageServer::put_manifest(int package, int version, const std::string& elements) {
    put(package, "list.xml", format(R"(<list version="%d">%s</list>)", version, elements.c_str()));
}

// The empty reply is what marks a request that gets no answer, as opposed to the 404 for unknown
// paths.
void PackageServer::stall(int package, const std::string& path) { set_reply(package, path, ""); }

std::vector<std::string> PackageServer::take_requests() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_requests, {});
}

void PackageServer::set_reply(int package, const std::string& path, std::string reply) {
    const std::lock_guard lock(m_mutex);
    // Package 7 and "list.xml" make "/games/7/list.xml". A second reply for the same path replaces
    // the first.
    m_replies[format("/games/%d/%s", package, path.c_str())] = std::move(reply);
}

std::string PackageServer::answer(const std::string& request) {
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(ScriptedServer::target_of(request));
    const auto found = m_replies.find(m_requests.back());
    return found == m_replies.end() ? ScriptedServer::reply(404, "") : found->second;
}

// The checksum is that of the unpacked content, while the size is that of the archive.
std::string file_element(const std::string& name, const std::string& content, std::size_t archive_size) {
    return format(R"(<file name="%s" src_md5="%s" size="%zu"/>)", name.c_str(), class_tools::md5(content).c_str(),
                  archive_size);
}

bool pump_downloads_until(const std::function<bool()>& condition) {
    return repeat_until([] { get_share_game_download()->update(0.01f); }, condition);
}

}  // namespace test
