#include "core/protocol/archive_receiver.h"

#include "core/tools/tools.h"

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
    return m_files[id] != nullptr;
}

bool archive_receiver::append(packet_reader reply) {
    const auto* file = find_open(reply);
    if (!file) return true;
    const auto bytes = reply.bytes(reply.u32());
    return reply.ok() && std::fwrite(bytes.data(), 1, bytes.size(), file->get()) == bytes.size();
}

// The last bytes reach the disk only now, so this can fail too.
bool archive_receiver::end(packet_reader reply) {
    auto* file = find_open(reply);
    return !file || std::fclose(file->release()) == 0;
}

archive_receiver::open_file* archive_receiver::find_open(packet_reader& reply) {
    const auto id = reply.u32();
    return reply.ok() && id < archive_count && m_files[id] ? &m_files[id] : nullptr;
}

}  // namespace hall
