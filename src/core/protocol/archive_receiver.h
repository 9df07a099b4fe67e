// Writes the configuration archives that the login server sends over the copies in the document folder.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/net/packet_reader.h"

namespace hall {

// Each step takes a reply and answers false when the archive has failed. A reply for an unknown archive, or for one
// that has not begun, is ignored. A partly written archive stays: its digest differs, so the server sends it again.
// One that grows past its bound is logged and removed.
class archive_receiver {
public:
    static constexpr std::uint32_t archive_count = 3;
    // The archives are some tens of kilobytes; this keeps a server from filling the disk.
    static constexpr std::size_t largest_archive = 8 << 20;
    static std::string path_of(std::uint32_t id);

    bool begin(packet_reader reply);
    bool append(packet_reader reply);
    bool end(packet_reader reply);
    void abandon() { m_files = {}; }

private:
    struct file_closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using open_file = std::unique_ptr<std::FILE, file_closer>;

    open_file* find_open(std::uint32_t id, const packet_reader& reply);

    std::array<open_file, archive_count> m_files;
    std::array<std::size_t, archive_count> m_sizes{};
};

}  // namespace hall
