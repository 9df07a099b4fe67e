// What a room server says about its users, spelled out byte by byte and apart from the client's own readers.
#pragma once

#include <cstdint>
#include <string>

#include "core/net/packet_writer.h"
#include "core/tools/tools.h"

namespace test {

// Builds user messages from plain fields, so that a test can set a few and know the exact bytes.
// The enter message is the fixed record, which embeds the score block, followed by the name as a
// descriptor.
struct RoomUser {
    int id = 0;
    int table = 0xffff, chair = 0xffff, status = 1;
    std::int64_t gold = 1000;
    int charm = 12, praise = 13;
    std::string name = "玩家";

    // Takes 128 bytes: 8 for the gold, 24 for the six numbers, 76 zeros, 4 for the 99 and 16 from
    // charm on.
    std::string score_block() const {
        hall::packet_writer block;
        block.i64(gold).i32(-6).i32(7).i32(8).i32(9).i32(10).i32(11).zeros(76).u32(99);
        return block.i32(charm).zeros(4).i32(praise).zeros(4).data();
    }
    // The 248 bytes before the descriptors.
    std::string bare_record() const {
        // 27 bytes up to the status, 5 zeros, the score block's 128 and 88 zeros make 248. The
        // status shares its byte with set high bits: 1 is written as 0xf1.
        hall::packet_writer record;
        record.u16(21).u8(1).u8(2).i32(id).u32(3).u32(4).u32(5).u16(table).u16(chair).u16(0xeeee).u8(0xf0 | status);
        return record.zeros(5).bytes(score_block()).zeros(88).data();
    }
    std::string enter_message() const { return bare_record() + descriptor(10, hall::class_tools::utf2gbk(name)); }
    std::string status_message() const {
        return hall::packet_writer().i32(id).u16(table).u16(chair).u16(40).u8(status).u8(0).data();
    }
    std::string score_message() const { return hall::packet_writer().i32(id).zeros(4).bytes(score_block()).data(); }

    // The size counts the data alone, without the 4 bytes of size and type.
    static std::string descriptor(int type, const std::string& data) {
        return hall::packet_writer().u16(data.size()).u16(type).bytes(data).data();
    }
};

}  // namespace test
