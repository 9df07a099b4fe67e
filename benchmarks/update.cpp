// A package of 1,000 small files through the updater, against fetching and unzipping them in a plain loop.
#include <minizip/unzip.h>

#include <filesystem>
#include <fstream>

#include "core/store/global_data.h"
#include "core/update/game_update.h"
#include "support/package_server.h"
#include "transfer.h"

namespace {

namespace fs = std::filesystem;
using hall::class_global_data;

constexpr int package = 7, file_count = 1000;
constexpr std::size_t script_size = 4096;

std::string name_of(int file) { return std::to_string(file) + ".lua"; }

void publish(test::PackageServer& server) {
    std::string elements;
    for (int file = 0; file < file_count; ++file) {
        std::string script;
        while (script.size() < script_size) script += "total = total + " + std::to_string(file * script.size()) + "\n";
        elements += server.put_file(package, name_of(file), script);
    }
    server.put_manifest(package, 1, elements);
}

void run_updater() {
    std::optional<int> result;
    hall::get_share_game_update()->download_game(package, [&](int code) { result = code; });
    test::pump_downloads_until([&] { return result.has_value(); });
    bench::require(result == 0, "the update failed");
}

void unzip(const std::string& archive_path, const std::string& target) {
    const std::unique_ptr<void, int (*)(unzFile)> archive(unzOpen(archive_path.c_str()), unzClose);
    bench::require(unzOpenCurrentFile(archive.get()) == UNZ_OK, "cannot open an archive");
    std::ofstream file(target, std::ios::binary);
    char block[16384];
    for (int count; (count = unzReadCurrentFile(archive.get(), block, sizeof block)) > 0;) file.write(block, count);
}

void run_plain_loop(bench::PlainCurl& curl) {
    const auto url = hall::get_share_global_data()->get_game_download_url(package);
    const auto download = class_global_data::get_game_download_path(package);
    const auto install = class_global_data::get_game_install_path(package);
    fs::create_directories(download);
    fs::create_directories(install);
    for (int file = 0; file < file_count; ++file) {
        const auto archive = name_of(file) + ".zip";
        curl.fetch(url + archive, download + archive);
        unzip(download + archive, install + name_of(file));
    }
    fs::remove_all(download);
}

double measure() {
    const bench::TransferClient client;
    test::PackageServer server;
    publish(server);
    bench::PlainCurl curl;
    const auto uninstall = [] { fs::remove_all(class_global_data::get_game_install_path(package)); };
    return bench::ratio(
        run_updater, [&] { run_plain_loop(curl); }, 11, uninstall);
}

const bench::Figure figure{"update", 1.2, measure};

}  // namespace
