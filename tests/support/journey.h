// The fixture of every journey: the real application on a fresh data folder, its sandbox, its host and its player.
#pragma once

#include "support/player.h"
#include "support/sandbox_fixture.h"

namespace test {

// class Bank : public test::Journey {};
// TEST_F(Bank, TakesADeposit) {
//     ASSERT_TRUE(enters_lobby("ann"));
//     player.tap(...);
// }
//
// Nothing runs until start() or the first step, so the sandbox and the host can be set up before. The popups that open
// by themselves once a day are off, unless with_daily_popups() asks for them.
class Journey : public testing::Test {
protected:
    Journey();
    ~Journey() override;

    // Launches the application, ending a running one first. The data folder stays.
    void start(int width = 1280, int height = 720);
    // The same, at the last size. A saved account logs on by itself: follow with reaches_lobby().
    void restart() { start(m_width, m_height); }

    // From the logon screen, by taps, up to sending the logon.
    void log_on_as(const std::string& account, const std::string& password = sample_password);
    // Waits for the lobby, and for the moment at which it shows its start hints.
    testing::AssertionResult reaches_lobby();
    testing::AssertionResult enters_lobby(const std::string& account = "ann");
    // Waits until a scene with this hall::scene_id is on stage.
    testing::AssertionResult reaches_scene(int scene_id);

    // Before the logon: module_bit::daily_activity, module_bit::daily_luck_wheel or both.
    void with_daily_popups(std::uint32_t module_bits);

    // Include core/store/global_data.h to use it.
    static hall::class_global_data& store();

    TestSandbox sandbox;
    TestHost host;
    Player player;

private:
    int m_width = 1280, m_height = 720;
};

}  // namespace test
