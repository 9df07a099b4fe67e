// The room client against a scripted server, between a lobby and a playground that only take notes.
#pragma once

#include <gmock/gmock.h>

#include <sstream>

#include "core/store/operator_settings.h"
#include "game/room/game_room.h"
#include "support/packet_peer.h"
#include "support/panel_fixture.h"
#include "support/room_records.h"

namespace test {

using namespace hall;
using testing::ElementsAre;
using testing::IsEmpty;
using Notes = std::vector<std::string>;

inline std::string gbk(const std::string& text) { return class_tools::utf2gbk(text); }

// Writes each callback of the room, the playground and the game frame as one line into a list that
// belongs to the fixture. The scenes share that list, so the order of events is kept across a
// change of scene.
class NotingScene : public Scene,
                    public class_game_room_callback,
                    public class_game_playground_callback,
                    public class_game_frame_callback {
public:
    explicit NotingScene(Notes& notes) : m_notes(notes) {}

    void on_enter_room_start() override { note("start"); }
    void on_enter_room_finish(int code, const std::string& text, int error) override {
        note("finish", code, text, error);
    }
    void set_table_sit(int tables, int chairs) override { note("tables", tables, chairs); }
    void set_table_rule(const std::string& rule) override { note("rule", rule); }
    void set_table_lock(int table, bool lock) override { note("lock", table, lock); }
    void set_table_status(int table, int status) override { note("status", table, status); }
    void on_table_status(int table, int status, bool lock) override { note("table", table, status, lock); }
    void on_player_enter(const tagUserData& user) override { note("player", user.user_id); }
    void on_player_status(const tagUserData& user, int kind) override {
        note("seat", user.user_id, user.table_id, user.chair_id, kind);
    }
    void on_player_score(const tagUserData& user) override { note("score", user.user_id, user.gold); }
    void on_bank_query(std::int64_t bank, std::int64_t hand, int unit) override { note("bank", bank, hand, unit); }
    void on_bank_access(std::int64_t bank, std::int64_t hand, const std::string& text) override {
        note("moved", bank, hand, text);
    }
    void on_bank_access_error(int code, const std::string& text) override { note("refused", code, text); }
    void on_enter_finish(int type, const std::string& text, int extra) override { note("event", type, text, extra); }
    void on_channel_message(CMD_Command id, packet_reader payload) override {
        // Runs before the payload is read, so a test can act on the room in the middle of a
        // delivery and then see whether the payload is still whole.
        if (during_delivery) during_delivery();
        last_payload = payload.rest();
        note("channel", id.main, id.sub);
    }

    std::function<void()> during_delivery;
    std::string last_payload;

private:
    // Puts a space before each value: note("seat", 7, 25, 1, 0) becomes "seat 7 25 1 0". A bool is
    // written as 0 or 1.
    void note(const char* what, const auto&... values) {
        std::ostringstream line;
        ((line << what) << ... << (std::ostringstream() << ' ' << values).str());
        m_notes.push_back(line.str());
    }

    Notes& m_notes;
};

class RoomFixture : public PanelFixture {
protected:
    static constexpr int me = 7, game_id = 301;

    RoomFixture() {
        EXPECT_EQ(load_operator_settings(), "");
        store().user_data.user_id = me;
        room().scenes = {[this] { return open(scene_id::lobby); }, [this] { return open(scene_id::playground); },
                         [this](int) { return open(scene_id::game); }};
        // The room is shared by all tests of the process, so what an earlier one left is closed
        // here. The scene makers are set before, so that any scene this opens is a noting one.
        room().close_room();
    }

    static class_game_room& room() { return *get_share_game_room(); }
    // Hands the notes over and leaves an empty list, so the next call returns what came after this
    // one.
    Notes take_notes() { return std::exchange(notes, {}); }

    Scene* open(int id) {
        store().set_curr_scene(id);
        // The fixture keeps a weak reference, which does not hold a scene alive. Only a playground
        // is registered with the room here; connect() registers the current screen for the entry
        // itself.
        screen = construct<NotingScene>(notes);
        if (id == scene_id::playground) room().set_game_playground_callback(screen.get());
        return screen;
    }

    // Answers the logon request.
    std::string connect() {
        // The port is known once the peer exists, so the record gets it here and not in its
        // initializer.
        record.port = peer.port();
        room().set_game_room_callback(screen.get());
        room().init_game_room({game_id, "game"}, record);
        return expect_sent(1, 4);
    }

    // Tells the client its own id, then the size of the room, then the users one by one. It does
    // not send the finished message, so a test can add to the description or stop halfway.
    void describe_room(std::initializer_list<RoomUser> users) {
        peer.send(1, 100, packet_writer().i32(me));
        peer.send(3, 100, packet_writer().u16(0).u16(5).u16(2).u16(chair_count));
        for (const auto& user : users) peer.send(2, 100, user.enter_message());
    }

    void enter(std::initializer_list<RoomUser> users) {
        connect();
        describe_room(users);
        says(1, 102);
        // Drops the notes of the entry itself, so a test starts with the events that follow it.
        notes.clear();
    }

    // Returns once the client has dealt with it.
    void says(int main, int sub, std::string_view payload = {}) {
        peer.send(main, sub, payload);
        peer.settle();
        player.waits(0.2);
    }

    // Takes the next packet whatever it is, so an unexpected one before the wanted one fails the
    // check. The payload is returned even then.
    std::string expect_sent(int main, int sub) {
        const auto packet = peer.next();
        EXPECT_EQ(std::pair(packet.main, packet.sub), std::pair(main, sub));
        return packet.payload;
    }

    // The length counts GBK bytes and one byte for the end: six Chinese characters make 12 + 1 =
    // 13. That last byte is a '!' and not a zero, so the client has to cut the text by its length.
    static std::string system_message(int flags, const std::string& text) {
        return packet_writer().u16(flags).u16(gbk(text).size() + 1).bytes(gbk(text)).u8('!').data();
    }

    Notes notes;
    WeakRef<NotingScene> screen;
    int chair_count = 4;
    struct_room_data record{.room_id = 102, .address = "127.0.0.1", .game_id = game_id, .room_mode = 1};
    // A real game frame pumps the client itself.
    PacketPeer peer{[this] {
        if (!store().get_game_frame()) room().update();
        player.waits(0.01);
    }};
};

}  // namespace test
