#include "game/room/user_data.h"

#include "core/net/packet_writer.h"

namespace hall {
namespace {

// The bytes of the user records and the score block that the client does not read, where they lie.
namespace unread {
constexpr std::size_t identity_tail = 5;              // at 27 of both user records
constexpr std::size_t before_game_time = 76;          // at 32 of a score block
constexpr std::size_t after_charm = 4;                // at 116 of a score block
constexpr std::size_t score_tail = 4;                 // at 124 of a score block
constexpr std::size_t room_user_tail = 88;            // at 160 of a room user, before the descriptors
constexpr std::size_t before_table_user_charm = 176;  // at 64 of a table user
}  // namespace unread

constexpr int descriptor_end = 0, descriptor_nickname = 10;
constexpr std::size_t longest_nickname = 32;

// Descriptors follow a user record: u16 size, u16 type, then the data.
std::string read_nickname(packet_reader descriptors) {
    for (;;) {
        const auto size = descriptors.u16(), type = descriptors.u16();
        auto data = descriptors.text(size);
        if (!descriptors.ok() || type == descriptor_end) return {};
        if (type == descriptor_nickname && size <= longest_nickname) return data;
    }
}

// The first 32 bytes of both user records.
tagUserData read_identity(packet_reader& record) {
    tagUserData user;
    user.face_id = record.u16();
    user.sex = record.u8();
    user.member = record.u8();
    user.user_id = record.i32();
    user.group_id = record.u32();
    user.user_right = record.u32();
    user.master_right = record.u32();
    user.table_id = record.u16();
    user.chair_id = record.u16();
    user.delay = record.u16();
    user.user_status = record.u8();
    record.skip(unread::identity_tail);
    return user;
}

// The first 32 bytes of a score block.
void read_results(packet_reader& record, tagUserScore& into) {
    into.gold = record.i64();
    into.score = record.i32();
    into.win_count = record.i32();
    into.lose_count = record.i32();
    into.draw_count = record.i32();
    into.flee_count = record.i32();
    into.experience = record.i32();
}

}  // namespace

std::optional<tagUserScore> read_user_score(packet_reader block) {
    tagUserScore score;
    read_results(block, score);
    block.skip(unread::before_game_time);
    score.game_time = block.u32();
    score.charm = block.i32();
    block.skip(unread::after_charm);
    score.praise = block.i32();
    block.skip(unread::score_tail);
    return block.ok() ? std::optional(score) : std::nullopt;
}

std::optional<tagUserData> read_room_user(packet_reader record) {
    auto user = read_identity(record);
    const auto score = read_user_score(packet_reader(record.bytes(tagUserScore::wire_size)));
    record.skip(unread::room_user_tail);
    if (!record.ok()) return {};

    user.set_score(*score);
    user.nickname = read_nickname(record);
    // The server uses these bits and bytes for other things.
    user.user_status &= 0xf;
    user.delay = 0;
    user.game_time = 0;
    return user;
}

std::optional<tagUserData> read_table_user(packet_reader record) {
    auto user = read_identity(record);
    read_results(record, user);
    record.skip(unread::before_table_user_charm);
    user.charm = record.i32();
    user.praise = record.i32();
    if (!record.ok()) return {};
    user.nickname = read_nickname(record);
    return user;
}

std::string write_table_user(const tagUserData& user) {
    packet_writer record;
    record.u16(user.face_id).u8(user.sex).u8(user.member);
    record.i32(user.user_id).u32(user.group_id).u32(user.user_right).u32(user.master_right);
    record.u16(user.table_id).u16(user.chair_id).u16(user.delay).u8(user.user_status).zeros(5);
    record.i64(user.gold).i32(user.score).i32(user.win_count).i32(user.lose_count).i32(user.draw_count);
    record.i32(user.flee_count)
        .i32(user.experience)
        .zeros(unread::before_table_user_charm)
        .i32(user.charm)
        .i32(user.praise);
    record.u16(user.nickname.size()).u16(descriptor_nickname).bytes(user.nickname);
    return record.data();
}

}  // namespace hall
