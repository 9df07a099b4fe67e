/*
 * Drives the game socket against a peer in the same process and checks what its owner is told, in
 * which order and how often. The socket reports through its callback from update, and a wait that
 * gets no answer through its own function; the fixture notes both as text in one list. The peer's
 * pump calls update while a test waits for something, and clocks that tests set by hand bring
 * deadlines about. The first packet has to reach the peer before it can send, as that gives it the
 * key. AwaitedAnswers adds requests that wait for a reply, and the last test covers the listener,
 * which calls a target that may go away.
 */
#include "core/net/game_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

#include "core/protocol_fixture.h"
#include "engine/base/text.h"
#include "support/paths.h"
#include "support/wakes.h"

namespace {

using namespace hall;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// The operator's cipher, read from the development settings without a store.
cipher_settings development_cipher() {
    operator_settings settings;
    // An empty text means that parsing found no error. EXPECT is used because ASSERT cannot stand
    // in a function that returns a value.
    EXPECT_EQ(parse_operator_settings(test::read_file(test::source_path("resources/operator.json")), settings), "");
    return settings.cipher;
}

// A socket needs no store: only its cipher and the address it tells.
class GameSocket : public testing::Test, public class_game_socket_callback {
protected:
    void on_socket_connect(int code) override { note(format("connect %d", code)); }
    void on_socket_close(int code) override { note(format("close %d", code)); }
    // Holds the socket to at most one packet per update: the count starts again at 0 in the
    // fixture's update, and a second packet before that fails here.
    void on_socket_receive(int main, int sub, packet_reader payload) override {
        EXPECT_EQ(++packets_this_update, 1);
        note(format("%d/%d ", main, sub) + std::string(payload.rest()));
    }
    // Notes the event before it runs the step, so whatever the step causes comes later in the
    // list. The step is taken out before the call, so it runs once, even if it leads to another
    // event.
    void note(const std::string& event) {
        events.push_back(event);
        if (const auto step = std::exchange(on_next_event, nullptr)) step();
    }

    void update() {
        packets_this_update = 0;
        socket.update();
    }
    // Waits for at least this many events but returns all there are, so a caller that lists them
    // exactly also notices one too many.
    std::vector<std::string> take_events(std::size_t count) {
        EXPECT_TRUE(peer.pump_until([&] { return events.size() >= count; }));
        return std::exchange(events, {});
    }
    // Up to the first packet, which gives the peer its key.
    void connect(const std::string& addresses = "127.0.0.1") {
        // An ASSERT that fails here ends only this helper; the test that called it goes on.
        ASSERT_TRUE(socket.socket_connect(addresses, peer.port()));
        ASSERT_THAT(take_events(1), ElementsAre("connect 0"));
        ASSERT_TRUE(socket.send_data(7, 1));
        ASSERT_EQ(peer.next().main, 7);
    }

    // Members are built in this order: the cipher has to exist before the socket and the peer,
    // which both keep its address.
    test::SteppedDate date;
    cipher_settings cipher = development_cipher();
    std::string own_address;
    std::vector<std::string> told;  // to the player
    // The functions read the fixture's members when they are called, so a test can still set
    // own_address after the socket is built.
    class_game_socket socket{*this,
                             {.cipher = &cipher,
                              .own_address = [this] { return own_address; },
                              .tell_player = [this](const std::string& text) { told.push_back(text); }}};
    // The peer runs the fixture's update while it waits, so the socket makes progress within calls
    // such as next and pump_until.
    test::PacketPeer peer{[this] { update(); }, &cipher};
    std::vector<std::string> events;
    int packets_this_update = 0;
    std::function<void()> on_next_event;
};

TEST_F(GameSocket, TheAddressThatAnswersWinsTheRace) {
    // 16777343 is 127.0.0.1, lowest byte first.
    for (const auto* addresses : {"127.0.0.2|127.0.0.1|127.0.0.3", "127.0.0.2|16777343", "localhost", ""}) {
        SCOPED_TRACE(addresses);
        connect(addresses);
        EXPECT_TRUE(socket.socket_active());
        // A connect during a live connection is refused and leaves that connection as it is.
        EXPECT_FALSE(socket.socket_connect("127.0.0.1", peer.port()));
        // Gives the addresses that lost the race time to fail, so that a late report of one would
        // be in the list checked below.
        peer.settle();
        socket.socket_close();
        EXPECT_TRUE(peer.pump_until([&] { return !peer.connected(); }));
        EXPECT_THAT(events, IsEmpty()) << "neither the losers nor the owner's own close are reported";
    }
}

TEST_F(GameSocket, ALostRaceIsReportedOnceAndCanBeRunAgainFromTheCallback) {
    EXPECT_FALSE(socket.send_data(7, 1));
    // The step runs inside the callback that reports the failure, so the socket has to be ready
    // for a new connect before it calls its owner.
    on_next_event = [&] { socket.socket_connect("127.0.0.1", peer.port()); };
    socket.socket_connect("127.0.0.2|127.0.0.3|127.0.0.4", peer.port());
    EXPECT_THAT(take_events(2), ElementsAre("connect 3", "connect 0"));
}

// The owner waits for the result of every connect that it starts; one that cannot even start must not leave it waiting.
TEST_F(GameSocket, AConnectThatCannotStartFailsAtTheNextUpdate) {
    // A port of -1 stands for the peer's own port. The last member is what socket_connect returns:
    // port 0 is accepted and a malformed list is not, yet both end in the same event.
    const struct {
        std::string addresses;
        int port;
        bool accepted;
    } cases[] = {
        {"127.0.0.1", 0, true},         // a push entry without a port, or with a quoted one
        {"127.0.0.1|a\"b", -1, false},  // a list that cannot be split
        {"a\\b", -1, false},
    };
    for (const auto& [addresses, port, accepted] : cases) {
        SCOPED_TRACE(addresses);
        EXPECT_EQ(socket.socket_connect(addresses, port < 0 ? peer.port() : port), accepted);
        EXPECT_THAT(events, IsEmpty()) << "the result comes from the update, as any other";
        // The second update shows that the failure is told once and not again.
        update();
        update();
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("connect 1"));
    }
    on_next_event = [&] { socket.socket_connect("127.0.0.1", peer.port()); };
    socket.socket_connect("127.0.0.1", 0);
    EXPECT_THAT(take_events(2), ElementsAre("connect 1", "connect 0")) << "it can be tried again from the callback";
}

// A host that takes no more connections drops what it is sent, as a black-holed address does: the connect is given up
// at its deadline, and can be started again.
TEST_F(GameSocket, AConnectThatNobodyAnswersEndsAtItsDeadline) {
    const int full = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose one, and getsockname reads it back below.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(full, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(full, 0), 0);
    ASSERT_EQ(getsockname(full, reinterpret_cast<sockaddr*>(&address), &size), 0);
    std::vector<int> waiting;
    // Nothing accepts these connections, so they fill the queue. Linux still queues a connection
    // at a backlog of 0, hence more than one. They do not block, as those that find the queue full
    // get no answer.
    for (int i = 0; i < 3; ++i) {
        waiting.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        const int started = ::connect(waiting.back(), reinterpret_cast<sockaddr*>(&address), size);
        EXPECT_TRUE(started == 0 || errno == EINPROGRESS);
    }
    const int port = ntohs(address.sin_port);

    ASSERT_TRUE(socket.socket_connect("127.0.0.1", port));
    // Stops a tenth of a second before the deadline. The 20 updates show that the clock decides
    // and not the number of updates.
    date.steady_now += class_game_socket::connect_seconds - 0.1;
    for (int i = 0; i < 20; ++i) update();
    EXPECT_THAT(events, IsEmpty());
    date.steady_now += 0.1;
    update();
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("connect 5"));
    // The same socket can connect to the real peer afterwards. The waiting handles stay open until
    // here to keep the queue full.
    connect();
    for (const int handle : waiting) ::close(handle);
    ::close(full);
}

// Each wait says who is told when its answer does not come.
class AwaitedAnswers : public GameSocket {
protected:
    // The name is captured by value, as the wait outlives this call. It tells the waits apart in
    // the list of events.
    reply_wait wait_for(int sub, const std::string& name, double seconds = reply_wait::usual_seconds) {
        return {
            .main = 7, .subs = {sub}, .seconds = seconds, .on_no_answer = [this, name] { note("no answer " + name); }};
    }
    // Takes the request from the peer before returning, so an answer that the test sends next
    // really follows it.
    void ask(int sub, const std::string& name, double seconds = reply_wait::usual_seconds) {
        ASSERT_TRUE(socket.send_data(7, 1, name, wait_for(sub, name, seconds)));
        ASSERT_EQ(peer.next().payload, name);
    }
};

TEST_F(AwaitedAnswers, ALostConnectionGivesBackEveryWaitInOrderBeforeTheOwnerHears) {
    connect();
    ask(20, "a");
    ask(20, "b");
    ask(30, "c");
    // Two waits match 20, and the answer goes to the older. That leaves b and c, which the hang-up
    // gives back in the order they were sent, before the close is reported.
    peer.send(7, 20, "answer");
    EXPECT_THAT(take_events(1), ElementsAre("7/20 answer")) << "the oldest wait for it, a, is answered";
    peer.hang_up();
    EXPECT_THAT(take_events(3), ElementsAre("no answer b", "no answer c", "close 6"));

    connect();
    ask(20, "d");
    // This happens inside the call, with no update after it, and the owner's own close is not
    // reported as an event.
    socket.socket_close();
    EXPECT_THAT(events, ElementsAre("no answer d")) << "the owner's own close gives them back too";
}

TEST_F(AwaitedAnswers, AnAnswerThatIsLateEndsTheConnection) {
    connect();
    ask(20, "slow", 10);
    // The shorter wait is answered first although it was sent second: the subcommand decides, not
    // the order of sending. Its 2 seconds then no longer count, and only the 10 of the other are
    // left.
    ask(30, "quick", 2);
    peer.send(7, 30);
    EXPECT_THAT(take_events(1), ElementsAre("7/30 "));
    date.steady_now += 9.9;
    update();
    EXPECT_THAT(events, IsEmpty());
    date.steady_now += 0.1;
    update();
    EXPECT_THAT(events, ElementsAre("no answer slow", "close 7"));
    EXPECT_FALSE(socket.socket_active());
    EXPECT_TRUE(peer.pump_until([&] { return !peer.connected(); })) << "a later answer cannot be taken for another's";
}

// An answer that came in time is not late for want of its turn, behind other packets or a pause, which a slow device
// may take many frames to reach.
TEST_F(AwaitedAnswers, AnAnswerThatCameInTimeIsNotLateForWantOfItsTurn) {
    connect();
    ask(20, "state", 10);
    // In one piece, so that all three are there at the first packet's turn; encoded in order, for the cipher.
    std::string three = peer.encode(7, 5, "a");
    three += peer.encode(7, 5, "b");
    three += peer.encode(7, 20, "answer");
    peer.send_bytes(three);
    EXPECT_THAT(take_events(1), ElementsAre("7/5 a"));
    // The answer has already arrived but stands behind b. The deadline passes here, and the update
    // still delivers b instead of giving the wait back.
    date.steady_now += 10;
    update();
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("7/5 b"));
    socket.pause_message();
    // A pause holds the answer back in the same way: another 10 seconds go by, and the connection
    // stays open.
    date.steady_now += 10;
    update();
    EXPECT_THAT(events, IsEmpty());
    socket.restore_message();
    update();
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("7/20 answer"));
    EXPECT_TRUE(socket.socket_active());
}

TEST_F(AwaitedAnswers, AWaitWithoutARequestAndOneForAnySubCommand) {
    connect();
    // No subcommand is given, so any packet with main command 7 ends the wait. The 8/1 reaches the
    // owner but would not have answered it; 7/99 does.
    socket.await_reply({.main = 7, .seconds = 5, .on_no_answer = [this] { note("no answer any"); }});
    peer.send(8, 1);
    peer.send(7, 99);
    EXPECT_THAT(take_events(2), ElementsAre("8/1 ", "7/99 "));
    date.steady_now += 5;
    update();
    EXPECT_THAT(events, IsEmpty()) << "answered by its main command";

    socket.socket_close();
    // Nothing is sent without a connection, so the wait must not be kept either. Had it been,
    // closing the next connection would give it back as "no answer unsent".
    EXPECT_FALSE(socket.send_data(7, 1, {}, wait_for(20, "unsent")));
    connect();
    socket.socket_close();
    EXPECT_THAT(events, IsEmpty()) << "a request that was not sent waits for nothing";
}

// A transfer is out alone: what ends its wait, and whether the owner hears of it, as a close or a no-answer.
TEST_F(AwaitedAnswers, ARequestOutAloneHoldsItsPurposeUntilItsWaitEnds) {
    const struct {
        std::string ending;
        std::function<void()> end;
        std::vector<std::string> heard;
    } cases[] = {
        {"answer", [this] { peer.send(7, 20, "done"); }, {"7/20 done"}},
        {"hang-up", [this] { peer.hang_up(); }, {"no answer transfer", "close 6"}},
        {"deadline",
         [this] {
             date.steady_now += reply_wait::usual_seconds;
             update();
         },
         {"no answer transfer", "close 7"}},
        {"own close", [this] { socket.socket_close(); }, {"no answer transfer"}},
    };
    // One purpose serves all the cases, so each ending has to free it or the next case could not
    // send. The waits keep its address, so it has to outlive them.
    request_purpose transfers;
    for (const auto& [ending, end, heard] : cases) {
        SCOPED_TRACE(ending);
        // The case that ends with an answer leaves the connection open; after the others a new one
        // is needed.
        if (!socket.socket_active()) connect();
        auto alone = wait_for(20, "transfer");
        alone.alone = &transfers;
        ASSERT_TRUE(socket.send_data(7, 1, "first", alone));
        EXPECT_EQ(peer.next().payload, "first");
        // The second transfer is refused at once and the player is told. The purpose blocks only
        // its own kind: the request after it goes out, though it waits for the same subcommand.
        EXPECT_FALSE(socket.send_data(7, 1, "second", alone));
        EXPECT_THAT(std::exchange(told, {}), ElementsAre("上一笔操作正在处理中，请稍候..."));
        ASSERT_TRUE(socket.send_data(7, 1, "other purpose", wait_for(20, "other")));
        EXPECT_EQ(peer.next().payload, "other purpose") << "the second was never sent";
        end();
        auto expected = heard;
        // The other request was sent second, so it is given back right after the transfer and
        // before a close. After the owner's own close the list holds one entry, and this appends
        // to it.
        if (ending != "answer") expected.insert(expected.begin() + 1, "no answer other");
        EXPECT_THAT(take_events(expected.size()), testing::ElementsAreArray(expected));
        EXPECT_FALSE(transfers.is_taken());
        // The answer ended only the transfer's wait. The other is answered here, so the next case
        // starts with none open.
        if (ending == "answer") peer.send(7, 20, "other done"), take_events(1);
    }
}

// A reading shares its purpose with the web call's: when a later reading or a confirmed move has been applied there
// meanwhile, its answer reaches no one, and the waits behind it still pair with theirs.
TEST_F(AwaitedAnswers, AReadingThatALaterOneOvertookIsDropped) {
    connect();
    request_purpose balances;
    auto reading = wait_for(20, "reading");
    reading.newest = &balances;
    ask(20, "current");
    ASSERT_TRUE(socket.send_data(7, 1, "overtaken", reading));
    peer.next();
    // Marks a newer value as applied while the second reading is still out. The answer to that
    // reading is then out of date, but it still has to use up its own wait, or "to newest" would
    // be paired with the wrong one.
    balances.apply_now();
    ASSERT_TRUE(socket.send_data(7, 1, "newest", reading));
    peer.next();
    ask(30, "after");
    for (const auto* answer : {"to current", "to overtaken", "to newest"}) peer.send(7, 20, answer);
    peer.send(7, 30, "to after");
    EXPECT_THAT(take_events(3), ElementsAre("7/20 to current", "7/20 to newest", "7/30 to after"));
    // Each send hands out the next number, so one less is the last reading's: its answer has been
    // applied.
    EXPECT_EQ(balances.applied(), balances.send() - 1);
}

// A command that carries news of everyone answers only by its content, such as the status of the player's own.
TEST_F(AwaitedAnswers, AnAnswerCanBeToldByItsContent) {
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered);
        connect();
        auto own = wait_for(20, "own");
        // Only the payload "own" ends this wait. The packet with "other" has the right commands
        // and reaches the owner, but the wait stays open.
        own.answers = [](int, packet_reader payload) { return payload.rest() == "own"; };
        ASSERT_TRUE(socket.send_data(7, 1, "seat", own));
        peer.next();
        peer.send(7, 20, "other");
        if (answered) peer.send(7, 20, "own");
        EXPECT_EQ(take_events(answered ? 2 : 1).size(), answered ? 2u : 1u) << "both reach the owner";
        // Moves to the deadline in both rounds. The unanswered one ends in a close, which also
        // leaves the socket free for the next round's connect.
        date.steady_now += reply_wait::usual_seconds;
        update();
        if (answered) {
            EXPECT_THAT(std::exchange(events, {}), IsEmpty());
            socket.socket_close();
        } else {
            EXPECT_THAT(std::exchange(events, {}), ElementsAre("no answer own", "close 7"));
        }
    }
}

TEST_F(GameSocket, AReconnectFromTheCloseCallbackSurvives) {
    connect();
    on_next_event = [&] { socket.socket_connect("127.0.0.1", peer.port()); };
    peer.hang_up();
    EXPECT_THAT(take_events(2), ElementsAre("close 6", "connect 0"));
    // The connection made inside the callback has to be intact after the old one is cleaned up, so
    // a packet is sent over it.
    socket.send_data(7, 2, "again");
    EXPECT_EQ(peer.next().payload, "again");
}

// The connect helper is not used here, because it expects the test's own packet to arrive first.
// Only the low 32 bits of the number are sent, lowest byte first: 127, 0, 0, 1.
TEST_F(GameSocket, TheStoredAddressNumberGoesFirst) {
    own_address = "4311744639";  // 2^32 + 127.0.0.1
    socket.socket_connect("127.0.0.1", peer.port());
    const auto first = peer.next();
    EXPECT_EQ(std::tuple(first.main, first.sub, first.payload), std::tuple(0, 2, "\x7f\0\0\1"s));
}

TEST_F(GameSocket, PacketsSplitAtAnyByteArriveWhole) {
    connect();
    // The first packet has 5 bytes of payload behind a head of 8, the second only its head. The
    // cut moves through all 21 bytes, and at 13 it falls exactly between the two.
    constexpr std::size_t both_sizes = 13 + 8;
    for (std::size_t cut = 1; cut < both_sizes; ++cut) {
        // The marker's arrival shows that the client has the first piece before the second is sent.
        auto wire = peer.encode(7, 0, "marker");
        const auto first_piece = wire.size() + cut;
        wire += peer.encode(7, 1, "a\0cde"s);
        wire += peer.encode(7, 2);
        peer.send_bytes(wire.substr(0, first_piece));
        EXPECT_TRUE(peer.pump_until([&] { return !events.empty(); }));
        // The socket now holds only a part of what follows, and more updates must neither lose it
        // nor report it as a packet.
        update();
        update();
        peer.send_bytes(wire.substr(first_piece));
        EXPECT_THAT(take_events(3), ElementsAre("7/0 marker", "7/1 a\0cde"s, "7/2 ")) << cut;
    }
}

TEST_F(GameSocket, ABacklogBeyondBothBuffersIsDeliveredBeforeTheClose) {
    connect();
    std::vector<std::string> expected;
    for (int sub = 0; sub < 30; ++sub) {
        // Every third payload has 2040 bytes, the others as many as their subcommand. With heads
        // of 8 bytes that makes 20400 + 300 + 240 = 20940 bytes sent before the hang-up.
        const std::string payload(sub % 3 == 0 ? 2040 : sub, 'x');
        peer.send(7, sub, payload);
        expected.push_back(format("7/%d ", sub) + payload);
    }
    peer.hang_up();
    expected.push_back("close 6");
    EXPECT_EQ(take_events(expected.size()), expected);
}

TEST_F(GameSocket, APauseHoldsBackPacketsAndTheCloseBehindThem) {
    connect();
    // A restore without a pause before it must not cancel out the pause that follows.
    socket.restore_message();
    socket.pause_message();
    peer.send(7, 1);
    peer.hang_up();
    // The socket is inactive as soon as the loss is noticed, but its owner hears of it only after
    // the packet that is held back.
    EXPECT_TRUE(peer.pump_until([&] { return !socket.socket_active(); }));
    update();
    EXPECT_THAT(events, IsEmpty());
    socket.restore_message();
    EXPECT_THAT(take_events(2), ElementsAre("7/1 ", "close 6"));
}

// The main loop sleeps until it is woken, so a wake must come after the news, never before it.
TEST_F(GameSocket, EachPieceOfNewsWakesTheMainLoopOnceItCanBeTaken) {
    const test::Wakes wakes;
    const auto one_update_after_a_wake = [&](const std::function<void()>& news) {
        // The count is read before the news is caused, so a wake that comes at once is not missed.
        // Only one update follows: had the wake come too early, it would find nothing to report.
        const int seen = wakes.taken();
        news();
        EXPECT_TRUE(wakes.come_after(seen));
        update();
        return std::exchange(events, {});
    };
    EXPECT_THAT(one_update_after_a_wake([&] { socket.socket_connect("127.0.0.1", peer.port()); }),
                ElementsAre("connect 0"));
    ASSERT_TRUE(socket.send_data(7, 1));
    ASSERT_EQ(peer.next().main, 7);
    EXPECT_THAT(one_update_after_a_wake([&] { peer.send(7, 2, "news"); }), ElementsAre("7/2 news"));
    EXPECT_THAT(one_update_after_a_wake([&] { peer.hang_up(); }), ElementsAre("close 6"));
}

TEST_F(GameSocket, AWrongCheckByteOrAnImpossibleSizeEndsTheConnection) {
    // Byte 2 belongs to the check and byte 0 to the size. Damage to either is reported with the
    // same 6 as a hang-up, and the socket also closes its own end.
    for (const int damaged_byte : {2, 0}) {
        connect();
        auto wire = peer.encode(7, 1);
        --wire[damaged_byte];
        peer.send_bytes(wire);
        EXPECT_THAT(take_events(1), ElementsAre("close 6"));
        EXPECT_TRUE(peer.pump_until([&] { return !peer.connected(); }));
    }
}

TEST_F(GameSocket, ABadHeadStallsUntilTheServerCloses) {
    connect();
    peer.send_bytes(std::string(5000, 'x'));
    // This packet is well formed, but it is never delivered: the socket does not look for the next
    // good head behind a bad one.
    peer.send(7, 1);
    peer.hang_up();
    EXPECT_THAT(take_events(1), ElementsAre("close 6"));
}

TEST_F(GameSocket, TheHeartbeatIsEchoedAndThenExpected) {
    connect();
    // Before the first heartbeat no silence is too long. After it, 30 seconds without another are
    // still accepted and 31 are not, measured on the date and not on the steady clock.
    date.now += 1000;
    update();
    for (int beat = 0; beat < 2; ++beat) {
        peer.send(0, 1, "12345678");
        EXPECT_EQ(peer.next().payload, "12345678");
        date.now += 30;
        update();
    }
    EXPECT_THAT(events, IsEmpty());
    date.now += 1;
    update();
    update();
    EXPECT_THAT(events, ElementsAre("close 2"));
    EXPECT_FALSE(socket.socket_active());
}

TEST_F(GameSocket, SendingToAPeerThatIsGoneGivesTheErrorNumberAndNoSignal) {
    connect();
    // The packet that arrived before the loss still has to be delivered ahead of the close.
    // Sending goes on until it fails, as the first writes to a closed peer can succeed. An
    // unhandled SIGPIPE would end the whole test program.
    peer.send(7, 1, "bye");
    peer.hang_up();
    while (socket.send_data(7, 1)) continue;
    EXPECT_THAT(take_events(2),
                ElementsAre("7/1 bye", testing::AnyOf(format("close %d", EPIPE), format("close %d", ECONNRESET))));
}

struct Farewell {
    virtual void leave(bool& survived) = 0;
};

struct Leaver : Ref, Farewell {
    // After the release the object may be gone, so only the local weak reference and the caller's
    // variable are used.
    void leave(bool& survived) override {
        const WeakRef<Ref> self = this;
        release();
        survived = self != nullptr;
    }
};

TEST(Listener, GoesDeadWithItsTargetButNotDuringACall) {
    auto* target = new Leaver;
    Leaver stranger;
    listener<Farewell> registration = target;
    // Withdrawing some other object leaves the registration alone.
    registration.withdraw(&stranger);

    bool survived = false;
    // Inside this call the target gives up its reference, and it has to live until the method
    // returns. The variable starts as false, so true also shows that the method ran.
    registration.call(&Farewell::leave, survived);
    EXPECT_TRUE(survived);
    EXPECT_FALSE(registration);
    // The target is gone by now, so this call must do nothing.
    registration.call(&Farewell::leave, survived);

    // A dead listener can take a new target, and withdrawing that target empties it again.
    registration = &stranger;
    registration.withdraw(&stranger);
    EXPECT_FALSE(registration);
}

}  // namespace
