// What the lobby's journeys share: shaping the sandbox's hall, and logging on to it anew.
#pragma once

#include "core/store/global_data.h"
#include "engine/io/http_client.h"
#include "lobby/entry/command_bus.h"
#include "support/journey.h"

namespace test {

class LobbyJourney : public Journey {
protected:
    void switch_off(std::uint32_t modules) {
        sandbox.configure([modules](Configuration& config) { config.module_mask &= ~modules; });
    }

    // `json` is an entry of "game" in the hall's archive.
    void add_group(const std::string& json) {
        sandbox.configure([&](Configuration& config) { config.hall["game"].append(sandbox::parse_json(json)); });
    }

    testing::AssertionResult comes_back() {
        restart();
        return reaches_lobby();
    }

    testing::AssertionResult web_calls_end() {
        return player.waits_until([] { return engine::HttpClient::instance().pendingCount() == 0; });
    }

    // The middle of the thing on screen.
    engine::Point place_of(const std::string& what) {
        EXPECT_TRUE(player.waits_for(what));
        const auto* node = player.find(what);
        return node ? node->getWorldBounds().centre() : engine::Point{};
    }
};

}  // namespace test
