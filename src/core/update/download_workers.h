// The downloader's threads: they turn addresses into temporary files, run the file work that follows, and know nothing
// of callers.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/hall.h"

namespace engine {
class CurlHandle;
}

namespace hall {

struct download_transfer {
    download_transfer(int id, std::string url, std::string extra_ca_file, std::string temp_path)
        : id(id), url(std::move(url)), extra_ca_file(std::move(extra_ca_file)), temp_path(std::move(temp_path)) {}

    const int id;
    const std::string url, extra_ca_file, temp_path;
    std::atomic<int> total_bytes = 0, downloaded_bytes = 0;
    std::atomic<bool> cancelled = false;
    int result = 0;  // valid once the transfer is finished
    // When set, this runs in place of a transfer, and its answer is the result.
    std::function<int()> work;
};

class download_workers {
public:
    using transfer_list = std::deque<std::shared_ptr<download_transfer>>;

    download_workers();
    // Abandons the transfers under way.
    ~download_workers();

    // Work goes ahead of the waiting transfers, so that files are unpacked as they arrive.
    void add(std::shared_ptr<download_transfer> transfer);
    transfer_list running();
    // Cancelled transfers come out here too.
    transfer_list take_finished();

private:
    void work(CurlHandle& curl);
    std::shared_ptr<download_transfer> wait_for_transfer();

    std::mutex m_mutex;  // guards the lists and m_stopping
    std::condition_variable m_wake;
    transfer_list m_waiting_work, m_waiting, m_running, m_finished;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace hall
