// A download server for packages that a test makes up. It enters itself into the store's URL table.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/scripted_server.h"

namespace test {

class PackageServer {
public:
    PackageServer();

    // Serves the bytes as they are. Any other path is answered with 404.
    void put(int package, const std::string& path, const std::string& bytes);
    // Serves the archive of a file, and answers its element for the manifest's folder.
    std::string put_file(int package, const std::string& path, const std::string& content);
    void put_manifest(int package, int version, const std::string& elements);
    // Requests for the path are left unanswered.
    void stall(int package, const std::string& path);

    // The targets asked for since the last call.
    std::vector<std::string> take_requests();

private:
    void set_reply(int package, const std::string& path, std::string reply);
    std::string answer(const std::string& request);

    std::mutex m_mutex;
    std::map<std::string, std::string> m_replies;
    std::vector<std::string> m_requests;
    ScriptedServer m_server;
};

// A manifest's element for the archive `name` that unpacks to `content`.
std::string file_element(const std::string& name, const std::string& content, std::size_t archive_size = 0);

// Runs the downloader's pump until the condition holds. False when that takes unreasonably long.
bool pump_downloads_until(const std::function<bool()>& condition);

}  // namespace test
