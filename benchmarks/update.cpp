// A package of 1,000 small files through the updater, against the same work in plain loops on as many threads as the
// downloader has: fetch the manifest and read the names and digests from it, then fetch each archive, unpack it beside
// its target while checking the digest, rename it into place, and at last write the manifest. Like the downloader, the
// loops fetch each archive into a temporary file of their own folder and move it into the download folder once it is
// whole, for neither may leave half a file under the archive's name; and like the updater, they take the names and
// digests from the manifest that they fetched, not from the publisher's list.
#include <minizip/unzip.h>
#include <openssl/evp.h>

#include <rapidxml/rapidxml.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/update/game_update.h"
#include "engine/io/file_utils.h"
#include "script_package.h"
#include "transfer.h"

namespace {

namespace fs = std::filesystem;
using namespace bench;
using hall::class_global_data;

constexpr int worker_count = 4;

void run_updater() {
    std::optional<int> result;
    hall::get_share_game_update()->download_game(script_package, [&](int code) { result = code; });
    test::pump_downloads_until([&] { return result.has_value(); });
    require(result == 0, "the update failed");
}

std::string md5_of_unpacked(unzFile archive, FILE* target) {
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> digest(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(digest.get(), EVP_md5(), nullptr);
    char block[16384];
    for (int count; (count = unzReadCurrentFile(archive, block, sizeof block)) > 0;) {
        EVP_DigestUpdate(digest.get(), block, count);
        require(std::fwrite(block, 1, count, target) == static_cast<std::size_t>(count), "cannot write a file");
    }
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_DigestFinal_ex(digest.get(), bytes, &size);
    return hall::class_tools::hex_encode({reinterpret_cast<const char*>(bytes), size});
}

void unpack(const std::string& archive_path, const std::string& target, const std::string& md5) {
    const std::unique_ptr<void, int (*)(unzFile)> archive(unzOpen(archive_path.c_str()), unzClose);
    require(unzOpenCurrentFile(archive.get()) == UNZ_OK, "cannot open an archive");
    const auto beside = target + ".new";
    FILE* file = std::fopen(beside.c_str(), "wb");
    require(file, "cannot create a file");
    const bool whole = md5_of_unpacked(archive.get(), file) == md5;
    require(std::fclose(file) == 0 && whole && std::rename(beside.c_str(), target.c_str()) == 0, "cannot unpack");
}

struct ListedFile {
    std::string archive, target, md5;
};

std::vector<ListedFile> files_listed_in(const std::string& manifest_path) {
    std::ifstream file(manifest_path);
    std::string manifest{std::istreambuf_iterator<char>(file), {}};
    rapidxml::xml_document<> document;
    document.parse<0>(manifest.data());
    std::vector<ListedFile> files;
    for (auto* element = document.first_node()->first_node("file"); element; element = element->next_sibling("file")) {
        const std::string archive = element->first_attribute("name")->value();
        files.push_back({archive, archive.substr(0, archive.size() - 4), element->first_attribute("src_md5")->value()});
    }
    return files;
}

void run_plain_loops(std::vector<PlainCurl>& curls) {
    const auto url = hall::get_share_global_data()->get_game_download_url(script_package);
    const auto download = class_global_data::get_game_download_path(script_package);
    const auto install = class_global_data::get_game_install_path(script_package);
    const auto temporary = download + "../plain-temp/";
    fs::create_directories(download);
    fs::create_directories(install);
    fs::create_directories(temporary);
    curls[0].fetch(url + "list.xml", download + "list.xml");
    const auto files = files_listed_in(download + "list.xml");
    require(files.size() == script_count, "the manifest lists every file");

    std::atomic<std::size_t> next_file = 0;
    std::mutex mutex;
    std::exception_ptr failure;
    std::vector<std::jthread> workers;
    workers.reserve(curls.size());
    for (auto& each : curls) {
        workers.emplace_back([&, &curl = each] {
            try {
                for (std::size_t file; (file = next_file++) < files.size();) {
                    const auto& [archive, target, md5] = files[file];
                    const auto fetched = temporary + std::to_string(file) + ".temp";
                    curl.fetch(url + archive, fetched);
                    fs::rename(fetched, download + archive);
                    unpack(download + archive, install + target, md5);
                }
            } catch (...) {
                const std::lock_guard lock(mutex);
                failure = std::current_exception();
            }
        });
    }
    workers.clear();
    if (failure) std::rethrow_exception(failure);
    fs::rename(download + "list.xml", install + "list.xml");
    fs::remove_all(download);
    fs::remove_all(temporary);
}

bench::Reading measure() {
    const TransferClient client;
    test::PackageServer server;
    publish_scripts(server);
    std::vector<PlainCurl> curls(worker_count);
    const auto uninstall = [] { fs::remove_all(class_global_data::get_game_install_path(script_package)); };
    return ratio(run_updater, [&] { run_plain_loops(curls); }, 21, uninstall,
                 {"through the updater", "in plain loops"});
}

const Figure figure{"update", 1.2, measure};

}  // namespace
