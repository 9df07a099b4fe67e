// Fetches files into the device's storage, four at a time. Main thread; its callbacks come from update().
#pragma once

#include <functional>
#include <string>

#include "core/hall.h"
#include "engine/base/callback.h"

namespace hall {

struct struct_download_unit {
    std::string name;
    std::string url;
    std::string local_path;  // where the file must end up
    std::string extra_path;  // carried for the caller
    int id = 0;
    int total_bytes = 0;
    int downloaded_bytes = 0;
};

// A job ends with one of these, with libcurl's error code (1 to 99), or with an HTTP status other than 200.
namespace download_code {
inline constexpr int ok = 0;
inline constexpr int status_unreadable = 100;  // plus libcurl's code
inline constexpr int open_failed = 1001, flush_failed = 1002, close_failed = 1003, empty = 1004, move_failed = 1005;
// Not the downloader's: the screen of the hall's own package reports it when the package's signature does not hold.
inline constexpr int not_signed = 1006;
}  // namespace download_code

// The code is always 0 for progress.
using download_callback = Callback<int, const struct_download_unit&>;

class class_game_download {
public:
    virtual ~class_game_download() = default;

    // Answers the job's id. Both targets are retained until the job is reported or cancelled.
    virtual int download_to_file(const struct_download_unit& unit, const download_callback& done,
                                 const download_callback& progress = {}) = 0;
    // No callback follows. False when the id is not held.
    virtual bool stop_download(int id) = 0;
    // Runs `work` on a worker, ahead of the waiting transfers, and calls `done` with its answer from update(), as a
    // job's end is: for the file work that follows a download and would hold up frames. `done` is not retained.
    virtual void run_in_background(std::function<int()> work, const Callback<int>& done) = 0;
    // Deletes a folder without holding up frames: it leaves its place at once, and a worker deletes it.
    virtual void discard_folder(const std::string& path) = 0;
    // The pump: the scenes call it every 0.01 s.
    virtual void update(float dt) = 0;
    // Stops the workers and drops every job without a call. For the end of the program: no job runs after it.
    virtual void destroy() = 0;
};

class_game_download* get_share_game_download();

}  // namespace hall
