#include "core/update/game_download.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/update/download_workers.h"
#include "engine/base/shared.h"
#include "engine/io/http_client.h"

namespace hall {

namespace {

constexpr int first_job_id = 10000;
constexpr float progress_interval = 0.1f;

// Any callback, and the release of any target, may queue or cancel jobs: a job is looked up anew after each.
class class_game_download_impl final : public class_game_download {
public:
    class_game_download_impl() : m_temp_folder(class_tools::get_cache_path() + "temp/") {
        class_tools::create_directory(m_temp_folder);
        clear_earlier_runs();
    }

    ~class_game_download_impl() override { destroy(); }

    int download_to_file(const struct_download_unit& unit, const download_callback& done,
                         const download_callback& progress) override {
        // The file's folder is made when it is moved into place, if it has to be: making it here, for each of a
        // package's files at once, would hold up a frame.
        clear_earlier_runs();
        const int id = m_next_id++;
        auto transfer = std::make_shared<download_transfer>(id, unit.url, HttpClient::instance().getExtraCaFile(),
                                                            m_temp_folder + "temp-" + std::to_string(id) + ".temp");
        m_jobs.emplace(id, job{unit, transfer, done.retained(), progress.retained()});
        if (m_workers) m_workers->add(std::move(transfer));
        return id;
    }

    bool stop_download(int id) override {
        const auto stopped = m_jobs.extract(id);
        if (stopped) stopped.mapped().transfer->cancelled = true;
        return !stopped.empty();
    }

    void run_in_background(std::function<int()> work, const Callback<int>& done) override {
        const int id = m_next_work_id++;
        auto transfer = std::make_shared<download_transfer>(id, "", "", "");
        transfer->work = std::move(work);
        m_works.emplace(id, done);
        if (m_workers) m_workers->add(std::move(transfer));
    }

    // Into the temporary folder, whose leftovers a killed hall's next start deletes. Where it cannot be moved there, as
    // on another disk, it is deleted here.
    void discard_folder(const std::string& path) override {
        clear_earlier_runs();
        const std::string trash = m_temp_folder + "discarded-" + std::to_string(++m_discarded);
        std::error_code error;
        std::filesystem::rename(class_tools::with_forward_slashes(class_tools::without_trailing_slash(path)), trash,
                                error);
        if (error) return class_tools::delete_file(path);
        run_in_background(
            [trash] {
                std::error_code ignored;
                std::filesystem::remove_all(trash, ignored);
                return 0;
            },
            {});
    }

    void update(float dt) override {
        if (!m_workers) return;
        const auto finished = m_workers->take_finished();
        m_since_progress += dt;
        if (m_since_progress > progress_interval) {
            m_since_progress = 0;
            for (const auto& transfer : m_workers->running()) {
                if (transfer->total_bytes != 0) report_progress(transfer->id);
            }
        }
        for (const auto& transfer : finished) report_end(*transfer);
    }

    void destroy() override {
        m_workers.reset();
        while (!m_jobs.empty()) stop_download(m_jobs.begin()->first);
        m_works.clear();
    }

private:
    struct job {
        struct_download_unit unit;
        std::shared_ptr<download_transfer> transfer;
        download_callback done, progress;

        struct_download_unit snapshot() const {
            auto now = unit;
            now.id = transfer->id;
            now.total_bytes = transfer->total_bytes;
            now.downloaded_bytes = transfer->downloaded_bytes;
            return now;
        }
    };

    // The temporary files of earlier runs go, but not while another hall that runs on the data folder may be
    // downloading into them: a hall that the folder's lock turned away touches none of its files.
    void clear_earlier_runs() {
        if (m_cleared || !get_share_global_data()->holds_data_folder()) return;
        m_cleared = true;
        class_tools::delete_file(m_temp_folder);
        class_tools::create_directory(m_temp_folder);
    }

    static void create_folder_of(const struct_download_unit& unit) {
        class_tools::create_directory(class_tools::get_file_directory(unit.local_path));
    }

    // On the main thread, once for each file: the folder is made only when a rename into it fails.
    static int move_into_place(const job& finished) {
        const auto& temp_path = finished.transfer->temp_path;
        const auto source = class_tools::with_forward_slashes(temp_path);
        const auto target = class_tools::with_forward_slashes(finished.unit.local_path);
        if (std::rename(source.c_str(), target.c_str()) == 0) return download_code::ok;
        // The end of a package's update deletes its download folder, which other jobs share.
        create_folder_of(finished.unit);
        const bool moved = class_tools::move_file(temp_path, finished.unit.local_path);
        return moved ? download_code::ok : download_code::move_failed;
    }

    void report_progress(int id) {
        const auto found = m_jobs.find(id);
        if (found != m_jobs.end()) found->second.progress(0, found->second.snapshot());
    }

    void report_end(const download_transfer& transfer) {
        if (transfer.work) return report_work(transfer);
        int result = transfer.result;
        if (result == download_code::ok) report_progress(transfer.id);
        const auto ended = m_jobs.extract(transfer.id);
        if (ended && result == download_code::ok) result = move_into_place(ended.mapped());
        if (!ended || result != download_code::ok) std::remove(transfer.temp_path.c_str());
        if (ended) ended.mapped().done(result, ended.mapped().snapshot());
    }

    void report_work(const download_transfer& work) {
        const auto ended = m_works.extract(work.id);
        if (ended) ended.mapped()(work.result);
    }

    const std::string m_temp_folder;
    std::unordered_map<int, job> m_jobs;  // those neither reported nor cancelled
    std::unordered_map<int, Callback<int>> m_works;
    int m_discarded = 0;
    std::optional<download_workers> m_workers{std::in_place};
    int m_next_id = first_job_id, m_next_work_id = 0;
    float m_since_progress = 0;
    bool m_cleared = false;
};

}  // namespace

class_game_download* get_share_game_download() { return &shared<class_game_download_impl>(); }

}  // namespace hall
