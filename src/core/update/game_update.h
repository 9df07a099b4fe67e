// Brings downloadable packages up to date from their manifests, one at a time and in the order asked.
// Main thread; its callbacks come from the downloader's pump. Archives are unpacked on the downloader's workers.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/update/game_download.h"

namespace hall {

struct xml_element;

// What a manifest lists for an unpacked file. The SHA-256 is empty unless the manifest was signed.
struct unpacked_digests {
    std::string md5, sha256;
};

class class_game_update : public Ref {
public:
    // 0: everything is installed. Otherwise the number of files that failed, the downloader's code for the manifest,
    // or 1 for a manifest that cannot be read or committed.
    using done_callback = Callback<int>;
    // Bytes fetched and bytes to fetch.
    using progress_callback = Callback<int, int>;

    class_game_update();
    ~class_game_update() override;

    // Answers the request's id. Both targets are retained until the request ends or is cancelled.
    int download_game(int package, const done_callback& done, const progress_callback& progress = {});
    // No callback follows. True only when the request was still queued.
    bool stop_download(int request_id);

private:
    struct request {
        int id = 0, package = 0;
        done_callback done;
        progress_callback progress;
    };

    // One folder of a package: on the server, while it is downloaded, and installed.
    struct place {
        std::string url, download, install;

        place below(const std::string& folder) const { return {url + folder, download + folder, install + folder}; }
    };

    struct archive {
        unpacked_digests unpacked;
        std::int64_t size = 0;  // as the manifest says; 0 when it does not
        int fetched_bytes = 0;
    };

    struct running_request : request {
        place folders;
        int manifest_job = 0;  // and then the job of its signature
        std::string manifest;
        struct_download_unit manifest_unit;
        bool signed_manifest = false;
        std::map<int, archive> archives;  // still being fetched or unpacked, by job id
        // Set when the request ends early, so that its unpacking under way replaces no installed file.
        std::shared_ptr<std::atomic<bool>> abandoned = std::make_shared<std::atomic<bool>>(false);
        int failed_files = 0;
        std::int64_t fetched_bytes = 0, total_bytes = 0;
    };

    bool is_current(int request_id) const { return m_current && m_current->id == request_id; }
    void start_next();
    void on_list_update_return(int code, const struct_download_unit& unit);
    void on_signature_return(int code, const struct_download_unit& unit);
    void install_from_manifest();
    bool is_the_one_asked_for(const xml_element& manifest) const;
    // Both answer the bytes that they queued.
    std::int64_t make_download_list(const xml_element& node, const place& folders);
    int fetch_if_changed(const xml_element& file, const place& folders);
    void on_file_update_progress(int, const struct_download_unit& unit);
    void on_file_update_return(int code, const struct_download_unit& unit);
    void on_file_unpacked(int request_id, int job, bool unpacked);
    int commit() const;
    void finish(int code);
    running_request take_current();

    class_game_download& m_downloader;
    int m_last_request_id = 10000;
    std::deque<request> m_queue;
    std::optional<running_request> m_current;
};

class_game_update* get_share_game_update();

}  // namespace hall
