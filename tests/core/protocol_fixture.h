// What the tests of the connection and its clients share: a started store, a date to step, and recording screens.
#pragma once

#include <gmock/gmock.h>

#include "core/net/packet_writer.h"
#include "core/protocol/game_auxi.h"
#include "core/protocol/game_lobby.h"
#include "core/protocol/game_push.h"
#include "core/store/operator_settings.h"
#include "core/tools/tools.h"
#include "engine/base/clock.h"
#include "support/packet_peer.h"
#include "support/store_fixture.h"

namespace test {

inline std::string gbk(const std::string& text) { return hall::class_tools::utf2gbk(text); }

inline void update_clients() {
    hall::get_share_game_lobby()->update();
    hall::get_share_game_push()->update();
    hall::get_share_game_auxi()->update();
}

// Stands where a screen would, and keeps the results of the login and auxiliary clients.
struct ResultScreen : engine::Ref, hall::class_logon_callback, hall::class_auxi_callback {
    using Result = std::pair<int, std::string>;

    void on_logon_result(int code, const std::string& text) override { results.emplace_back(code, text); }
    void on_enter_auxi_result(int type, const std::string& text) override { results.emplace_back(type, text); }

    std::vector<Result> results;
};

// The hall's clock for as long as it lives.
struct SteppedDate : engine::Clock {
    SteppedDate() { engine::set_clock(this); }
    ~SteppedDate() override { engine::set_clock(nullptr); }
    double steady() const override { return steady_now; }
    std::int64_t epoch() const override { return now; }

    std::int64_t now = 1'700'000'000;
    double steady_now = 0;
};

class PeerFixture : public StoreFixture {
protected:
    PeerFixture() {
        for (const std::string name : {"config.xml", "operator.json"}) {
            write_file(packaged(name), read_file(source_path("resources/" + name)));
        }
        EXPECT_EQ(hall::load_operator_settings(), "");
        store().init();
    }

    SteppedDate date;
};

}  // namespace test
