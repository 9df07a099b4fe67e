#include "support/zip.h"

#include <minizip/zip.h>

#include "support/paths.h"

namespace test {

std::string zip_of(const std::string& entry, const std::string& content) {
    const TempFolder folder;
    const auto path = folder / "archive.zip";
    const zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    zipOpenNewFileInZip(archive, entry.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_SPEED);
    zipWriteInFileInZip(archive, content.data(), static_cast<unsigned>(content.size()));
    zipClose(archive, nullptr);
    return read_file(path);
}

}  // namespace test
