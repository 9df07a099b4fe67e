// A file of 100 MB through the downloader, against plain libcurl with the same buffers.
#include <filesystem>
#include <mutex>
#include <optional>

#include "core/update/game_download.h"
#include "support/package_server.h"
#include "transfer.h"

namespace {

constexpr std::size_t file_size = 100 << 20;

void download(const std::string& url, const std::string& path) {
    std::optional<int> result;
    hall::get_share_game_download()->download_to_file({.url = url, .local_path = path},
                                                      [&](int code, auto&) { result = code; });
    test::pump_downloads_until([&] { return result.has_value(); });
    bench::require(result == 0 && std::filesystem::file_size(path) == file_size, "the download failed");
}

bench::Reading measure() {
    // Each reply is made beforehand, so that the server's share of the time is small.
    std::mutex mutex;
    std::string reply;
    const test::ScriptedServer server([&](auto&) {
        const std::lock_guard lock(mutex);
        return std::move(reply);
    });
    const bench::TransferClient client;
    const auto url = server.url("/big"), path = client.folder / "big";
    const auto prepare = [&] {
        std::filesystem::remove(path);
        const std::lock_guard lock(mutex);
        reply = test::ScriptedServer::reply(200, std::string(file_size, 'x'));
    };
    bench::PlainCurl curl;
    return bench::ratio([&] { download(url, path); }, [&] { curl.fetch(url, path); }, 21, prepare,
                        {"through the downloader", "through plain libcurl"});
}

const bench::Figure figure{"download", 1.2, measure};

}  // namespace
