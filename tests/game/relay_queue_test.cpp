/*
 * Fills a paused relay queue past its limit, then checks that the surplus is dropped with a single
 * log line and that the queue works again after restore. deliver_to hands over one message a call.
 */
#include "game/room/relay_queue.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/base/ref.h"

using namespace hall;

namespace {

struct Frame : Ref, class_game_frame_callback {
    void on_channel_message(CMD_Command, packet_reader payload) override { received.push_back(payload.rest_text()); }
    std::vector<std::string> received;
};

TEST(RelayQueue, APausedGameHoldsABoundedQueueAndLogsTheOverflowOnce) {
    int lines = 0;
    set_log_sink([&](LogLevel, const std::string&) { ++lines; });
    const RefPtr<Frame> frame = construct<Frame>();
    Ref::drainAutoreleasePool();
    relay_queue queue;
    queue.pause();
    for (std::size_t i = 0; i < relay_queue::most_queued + 100; ++i) queue.send_data_to_client({}, std::to_string(i));
    EXPECT_EQ(lines, 1);

    queue.restore();
    for (std::size_t i = 0; i < relay_queue::most_queued + 100; ++i) queue.deliver_to(frame.get());
    ASSERT_EQ(frame->received.size(), relay_queue::most_queued);
    // The last one kept is number most_queued - 1, so the newest messages are dropped and not the
    // oldest. The 100 deliver_to calls too many find an empty queue and do nothing.
    EXPECT_EQ(frame->received.back(), std::to_string(relay_queue::most_queued - 1));

    queue.send_data_to_client({}, "after");
    queue.deliver_to(frame.get());
    EXPECT_EQ(frame->received.back(), "after");
    EXPECT_EQ(lines, 1);
    set_log_sink({});
}

}  // namespace
