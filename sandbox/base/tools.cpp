/*
 * Gives the sandbox its clock, random numbers, text conversions, digests, whole-file access and a
 * one-entry ZIP writer. The functions share no state except the random generator, of which each
 * thread has its own. File failures become exceptions that carry the path.
 */
#include "sandbox/base/tools.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <ctime>
#include <random>
#include <stdexcept>

#include "core/net/packet_writer.h"
#include "core/tools/tools.h"
#include "engine/io/file_utils.h"

namespace sandbox {
namespace {

// Large files are stored, so that a download never waits for the compressor.
std::string deflated(const std::string& bytes) {
    // A file of exactly 1,048,576 bytes is still compressed; one byte more is stored.
    constexpr std::size_t largest_compressed = 1 << 20;
    constexpr std::size_t zlib_head = 2, zlib_tail = 4;
    auto size = compressBound(bytes.size());
    std::string stream(size, '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              bytes.size(), bytes.size() > largest_compressed ? Z_NO_COMPRESSION : Z_BEST_SPEED);
    // compress2() has set the size to what it wrote. ZIP wants bare deflate data, so the zlib
    // header and the checksum at the end go: empty input makes 8 bytes, of which 2 remain.
    return stream.substr(zlib_head, size - zlib_head - zlib_tail);
}

}  // namespace

std::int64_t now() { return std::time(nullptr); }

int random_below(int limit) {
    thread_local std::mt19937 generator(std::random_device{}());
    // Both bounds are inclusive: a limit of 16 gives 0 to 15, and the limit must be at least 1.
    return std::uniform_int_distribution(0, limit - 1)(generator);
}

std::string random_hex(int digits) {
    std::string text(digits, '0');
    for (auto& digit : text) digit = "0123456789abcdef"[random_below(16)];
    return text;
}

std::string to_gbk(const std::string& utf8) { return hall::class_tools::utf2gbk(utf8); }
std::string from_gbk(const std::string& gbk) { return hall::class_tools::gbk2utf(gbk); }
std::string base64(const std::string& bytes) { return hall::class_tools::base64_encode(bytes); }

std::string md5(const std::string& bytes) {
    std::string digest(16, '\0');
    EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(digest.data()), nullptr, EVP_md5(),
               nullptr);
    return hall::class_tools::hex_encode(digest);
}

std::string sha256(const std::string& bytes) {
    std::string digest(32, '\0');
    EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(digest.data()), nullptr, EVP_sha256(),
               nullptr);
    return hall::class_tools::hex_encode(digest);
}

std::string read_file(const std::string& path) {
    if (auto bytes = engine::read_whole_file(path)) return std::move(*bytes);
    throw std::runtime_error("cannot read " + path);
}

void write_file(const std::string& path, const std::string& bytes) {
    if (!engine::write_whole_file(path, bytes)) throw std::runtime_error("cannot write " + path);
}

std::string zip(const std::string& name, const std::string& bytes) {
    constexpr std::uint32_t local_mark = 0x04034b50, central_mark = 0x02014b50, end_mark = 0x06054b50;
    constexpr std::uint16_t format_version = 20, first_of_january_1980 = 0x21;
    const auto data = deflated(bytes);
    const auto crc = crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());

    hall::packet_writer entry, archive;
    // These 26 bytes stand in both headers, from the version to the extra field's length. Time and
    // date are constant, which keeps the output repeatable. The method is deflate even for stored
    // data, since that still comes in deflate blocks.
    entry.u16(format_version).u16(0).u16(Z_DEFLATED).u16(0).u16(first_of_january_1980);
    entry.u32(crc).u32(data.size()).u32(bytes.size()).u16(name.size()).u16(0);

    archive.u32(local_mark).bytes(entry).bytes(name).bytes(data);
    const auto directory_start = archive.data().size();
    // The last four of the 14 zeros are the local header's offset, zero because the entry opens
    // the archive.
    archive.u32(central_mark).u16(format_version).bytes(entry).zeros(14).bytes(name);
    const auto directory_size = archive.data().size() - directory_start;
    archive.u32(end_mark).zeros(4).u16(1).u16(1).u32(directory_size).u32(directory_start).u16(0);
    return archive.data();
}

}  // namespace sandbox
