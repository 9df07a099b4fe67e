/*
 * Writes one-entry archives with minizip into a temporary folder and returns the file's bytes.
 */
#include "support/zip.h"

#include <minizip/zip.h>

#include <algorithm>

#include "support/paths.h"

namespace test {

std::string zip_of(const std::string& entry, const std::string& content) {
    const TempFolder folder;
    const auto path = folder / "archive.zip";
    const zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    zipOpenNewFileInZip(archive, entry.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_SPEED);
    zipWriteInFileInZip(archive, content.data(), static_cast<unsigned>(content.size()));
    // Closing writes the central directory, so the file is read only afterwards.
    zipClose(archive, nullptr);
    return read_file(path);
}

std::string zip_of_zeros(const std::string& entry, std::uint64_t size) {
    const TempFolder folder;
    const auto path = folder / "archive.zip";
    // The 64-bit calls and the last argument below allow entries of 0xFFFFFFFF bytes and more,
    // which the plain 32-bit size fields cannot hold.
    const zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    zipOpenNewFileInZip64(archive, entry.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_SPEED,
                          size >= 0xFFFF'FFFF);
    // One block of 1 MiB is written repeatedly, the last time cut to fit: 2.5 MiB goes out as 1, 1
    // and 0.5.
    const std::string zeros(1 << 20, '\0');
    for (std::uint64_t written = 0; written < size; written += zeros.size()) {
        zipWriteInFileInZip(archive, zeros.data(),
                            static_cast<unsigned>(std::min<std::uint64_t>(zeros.size(), size - written)));
    }
    zipClose(archive, nullptr);
    return read_file(path);
}

}  // namespace test
