// The real application in this process, in a real window and with the desktop's host, played by the tests' player on
// its stepped clock. A logged error or a tap that cannot be made fails the figure.
#pragma once

#include <atomic>
#include <memory>

#include "desktop/desktop_host.h"
#include "harness/installation.h"
#include "support/paths.h"
#include "support/player.h"

namespace bench {

class Client {
public:
    // In the lobby of the saved account, or on a new device's logon screen, its choices shown and at rest.
    enum class Screen { lobby, logon };

    explicit Client(Screen screen = Screen::lobby);
    ~Client();

    // Launches the application anew, with nothing in its caches, and waits until its screen is at rest.
    void start();

    // Advances the application by a frame and hands its drawing to SDL, which rasterises nothing before present().
    void update_and_draw();
    void present();
    void show_frame();

    // These fail the figure when the wait is in vain.
    void tap(const std::string& what);
    void waits_for(const std::string& what);
    void reaches_scene(int scene_id);
    void waits_for_replies();

    // From the lobby's first page to the list of the sample game's rooms, and from there to a table or the playground.
    void opens_room_list();
    void takes_seat();
    void enters_playground();

    test::Player& player() { return m_player; }

private:
    void check(const testing::AssertionResult& result) const;
    // Taps a room, and agrees to the downloads on the way to `sign`.
    void enters_room(const std::string& room, const std::string& sign);

    const Installation m_installation;
    const Screen m_screen;
    const std::unique_ptr<test::TempFolder> m_fresh;
    const std::string m_data;
    desktop::DesktopHost m_host{m_data};
    std::atomic<int> m_errors = 0;
    test::Player m_player;
};

}  // namespace bench
