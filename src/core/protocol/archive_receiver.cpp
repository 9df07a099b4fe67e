#include "core/protocol/archive_receiver.h"

#include "core/tools/tools.h"
#include "engine/base/log.h"

namespace hall {

std::string archive_receiver::path_of(std::uint32_t id) {
    return class_tools::get_document_path() + std::to_string(id) + ".zip";
}

bool archive_receiver::begin(packet_reader reply) {
    const auto id = reply.u32();
    if (!reply.ok() || id >= archive_count) return true;
    const auto path = path_of(id);
    std::remove(path.c_str());
    m_files[id].reset(std::fopen(path.c_str(), "wbe"));
    m_sizes[id] = 0;
    return m_files[id] != nullptr;
}

bool archive_receiver::append(packet_reader reply) {
    const auto id = reply.u32();
    auto* file = find_open(id, reply);
    if (!file) return true;
    const auto bytes = reply.bytes(reply.u32());
    if (!reply.ok()) return false;
    if (bytes.size() > largest_archive - m_sizes[id]) {
        engine::log_info("配置文件(%u)超过%zu字节，已放弃", id, largest_archive);
        file->reset();
        std::remove(path_of(id).c_str());
        return false;
    }
    m_sizes[id] += bytes.size();
    return std::fwrite(bytes.data(), 1, bytes.size(), file->get()) == bytes.size();
}

// The last bytes reach the disk only now, so this can fail too.
bool archive_receiver::end(packet_reader reply) {
    auto* file = find_open(reply.u32(), reply);
    return !file || std::fclose(file->release()) == 0;
}

archive_receiver::open_file* archive_receiver::find_open(std::uint32_t id, const packet_reader& reply) {
    return reply.ok() && id < archive_count && m_files[id] ? &m_files[id] : nullptr;
}

}  // namespace hall
