/*
 * Feeds four threads from two shared queues and leaves every transfer they end in a finished list,
 * from which the main loop collects it. Each thread keeps one curl handle for its whole life, so
 * libcurl can reuse an open connection for the next file. Byte counts and the cancelled flag are
 * atomic because both sides touch them during a transfer. The result is a plain int, readable only
 * after the transfer has come out of the finished list.
 */
#include "core/update/download_workers.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

#include "core/update/game_download.h"
#include "engine/base/log.h"
#include "engine/base/wakeup.h"
#include "engine/io/curl_handle.h"

namespace hall {

namespace {

constexpr int worker_count = 4;
constexpr long connect_seconds = 10;
constexpr long stalled_bytes_per_second = 1, stalled_seconds = 10;
constexpr long receive_buffer_bytes = 256 << 10;
constexpr std::size_t file_buffer_bytes = 128 << 10;
constexpr long http_ok = 200;
// The hall's own installer is the largest download, at some tens of megabytes.
constexpr std::size_t largest_download = std::size_t{512} << 20;

// too_large tells a refusal by on_bytes from a full disk: libcurl answers CURLE_WRITE_ERROR for
// both.
struct file_sink {
    const download_transfer& transfer;
    FILE* file;
    std::size_t bytes_written = 0;
    bool too_large = false;
};

// Writing less than was given ends the transfer.
std::size_t on_bytes(char* bytes, std::size_t, std::size_t count, void* context) {
    auto& sink = *static_cast<file_sink*>(context);
    if (sink.transfer.cancelled) return 0;
    // bytes_written never exceeds the limit, so the subtraction cannot wrap. With 536870000 of the
    // 536870912 bytes written, 912 are left and a block of 1000 is refused.
    if (count > largest_download - sink.bytes_written) {
        sink.too_large = true;
        return 0;
    }
    const auto written = std::fwrite(bytes, 1, count, sink.file);
    sink.bytes_written += written;
    return written;
}

// Also called while nothing arrives, so a cancelled transfer ends even when its server is silent.
int on_progress(void* context, curl_off_t total, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<download_transfer*>(context);
    // libcurl gives a total of 0 until a length is known, and update() reports no progress while
    // it is 0.
    transfer.total_bytes = static_cast<int>(std::min<curl_off_t>(total, INT_MAX));
    transfer.downloaded_bytes = static_cast<int>(std::min<curl_off_t>(downloaded, INT_MAX));
    return transfer.cancelled;
}

std::unique_ptr<CurlHandle> make_curl() {
    auto curl = std::make_unique<CurlHandle>();
    // Makes a status of 400 or above fail with libcurl's code 22, so an error page is not saved as
    // the file.
    curl->set(CURLOPT_FAILONERROR, 1L);
    curl->set(CURLOPT_CONNECTTIMEOUT, connect_seconds);
    // There is no limit on the whole time, only on a stall: a slow line may take as long as it
    // needs while bytes keep coming.
    curl->set(CURLOPT_LOW_SPEED_LIMIT, stalled_bytes_per_second);
    curl->set(CURLOPT_LOW_SPEED_TIME, stalled_seconds);
    curl->set(CURLOPT_BUFFERSIZE, receive_buffer_bytes);
    // Refuses at once a file whose announced length is too large; on_bytes counts those that announce none.
    curl->set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(largest_download));
    curl->set(CURLOPT_WRITEFUNCTION, on_bytes);
    curl->set(CURLOPT_XFERINFOFUNCTION, on_progress);
    // Progress is off by default in libcurl; without this, on_progress would not run.
    curl->set(CURLOPT_NOPROGRESS, 0L);
    return curl;
}

// A status below 400 other than 200 passes libcurl's own check, so 204 comes back here as the
// result 204.
int perform(CurlHandle& curl) {
    if (const auto code = curl_easy_perform(curl.get())) return code;
    long status = 0;
    if (const auto code = curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status)) {
        return download_code::status_unreadable + static_cast<int>(code);
    }
    return status == http_ok ? download_code::ok : static_cast<int>(status);
}

// A failed fetch leaves its temporary file behind; report_end removes it.
int fetch(CurlHandle& curl, download_transfer& transfer) {
    file_sink sink{transfer, std::fopen(transfer.temp_path.c_str(), "wbe")};
    if (!sink.file) return download_code::open_failed;
    // With the default buffer, each block that libcurl hands over costs two system calls.
    char buffer[file_buffer_bytes];
    std::setvbuf(sink.file, buffer, _IOFBF, sizeof buffer);
    curl.setAddress(transfer.url, transfer.extra_ca_file);
    curl.set(CURLOPT_WRITEDATA, &sink);
    curl.set(CURLOPT_XFERINFODATA, &transfer);

    int result = perform(curl);
    if (sink.too_large) result = CURLE_FILESIZE_EXCEEDED;
    if (result == CURLE_FILESIZE_EXCEEDED) {
        log_info("download from %s broken off: more than %zu bytes", curl.host().c_str(), largest_download);
    } else if (result == CURLE_WRITE_ERROR && !transfer.cancelled) {
        log_info("download from %s failed: the file cannot be written", curl.host().c_str());
    }
    // The last bytes may still sit in the buffer, so a full disk can show up only here. The file
    // is closed even when the flush fails.
    if (std::fflush(sink.file) != 0) result = download_code::flush_failed;
    if (std::fclose(sink.file) != 0) result = download_code::close_failed;
    return result == download_code::ok && sink.bytes_written == 0 ? download_code::empty : result;
}

}  // namespace

download_workers::download_workers() {
    for (int i = 0; i < worker_count; ++i) m_threads.emplace_back([this, curl = make_curl()] { work(*curl); });
}

download_workers::~download_workers() {
    {
        // Setting the flag under the lock keeps a worker from missing the wake-up between testing
        // it and falling asleep.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (const auto& transfer : m_running) transfer->cancelled = true;
    }
    m_wake.notify_all();
    // Background work does not look at the cancelled flag, so this waits until a running one
    // returns.
    for (auto& thread : m_threads) thread.join();
}

void download_workers::add(std::shared_ptr<download_transfer> transfer) {
    {
        const std::lock_guard lock(m_mutex);
        (transfer->work ? m_waiting_work : m_waiting).push_back(std::move(transfer));
    }
    m_wake.notify_one();
}

download_workers::transfer_list download_workers::running() {
    // The copy shares ownership, so the caller can walk it without the lock while workers go on.
    const std::lock_guard lock(m_mutex);
    return m_running;
}

download_workers::transfer_list download_workers::take_finished() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_finished, {});
}

void download_workers::work(CurlHandle& curl) {
    while (const auto transfer = wait_for_transfer()) {
        // A transfer cancelled before it starts is skipped but still reaches the finished list.
        if (!transfer->cancelled) transfer->result = transfer->work ? transfer->work() : fetch(curl, *transfer);
        {
            // The result was written before this lock, and take_finished locks the same mutex, so
            // the main thread reads it complete.
            const std::lock_guard lock(m_mutex);
            std::erase(m_running, transfer);
            m_finished.push_back(transfer);
        }
        wake_main_loop();
    }
}

std::shared_ptr<download_transfer> download_workers::wait_for_transfer() {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_stopping || !m_waiting_work.empty() || !m_waiting.empty(); });
    // Tested before the lists, so whatever still waits at shutdown is dropped.
    if (m_stopping) return nullptr;
    auto& first = m_waiting_work.empty() ? m_waiting : m_waiting_work;
    // Listed as running under the same lock, so the destructor cannot overlook a transfer that has
    // just been taken.
    m_running.push_back(std::move(first.front()));
    first.pop_front();
    return m_running.back();
}

}  // namespace hall
