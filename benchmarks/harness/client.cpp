/*
 * Runs the hall inside this process and plays it by the images and labels on its screen. The
 * constructor sets the host and a log sink, then start() launches the application and waits for
 * its screen to rest; the entering methods lead on from there. Taps and waits for a sign end in
 * check(), which throws when the player failed or an error was logged. update_and_draw() moves the
 * player's clock by one frame, and present() puts the drawing on the window.
 */
#include "harness/client.h"

#include <filesystem>

#include "app/lifecycle.h"
#include "bench.h"
#include "core/store/global_data.h"
#include "engine/app/display.h"
#include "engine/base/log.h"
#include "engine/io/http_client.h"
#include "engine/render/renderer.h"

namespace bench {

using namespace hall;

Client::Client(Screen screen)
    : m_screen(screen),
      m_fresh(screen == Screen::logon ? std::make_unique<test::TempFolder>() : nullptr),
      m_data(m_fresh ? m_fresh->path() : m_installation.data()) {
    set_host(&m_host);
    // The player would keep every line, and that would count as growth.
    set_log_sink([this](LogLevel level, const std::string& line) {
        if (level != LogLevel::error) return;
        std::fprintf(stderr, "error: %s\n", line.c_str());
        // The error is only counted here; the next check() turns it into a failure.
        ++m_errors;
    });
    start();
}

Client::~Client() {
    lifecycle::stop();
    set_host(nullptr);
}

void Client::start() {
    constexpr int width = 1280, height = 720;
    lifecycle::stop();
    if (m_fresh) {
        // make_fresh_data() uses copy_file(), which fails on an existing target, so a second
        // start() needs the old folder gone.
        std::filesystem::remove_all(m_data);
        m_installation.make_fresh_data(m_data);
    }
    const auto problem = lifecycle::prepare(m_installation.resources(), m_data);
    require(problem.empty(), problem);
    require(!Display::instance().openWindow("bench", width, height), "there is no display");
    lifecycle::init_renderer(width, height);
    if (m_screen == Screen::logon) {
        waits_for("scene_logon_new/btn_tourist.png");
        // Until the buttons have flown in.
        m_player.waits(2);
        show_frame();
        return;
    }
    reaches_scene(scene_id::lobby);
    m_player.waits(0.5);
    waits_for_replies();
    waits_for("logo_101.png");
    show_frame();
}

void Client::update_and_draw() {
    m_player.waits(frame_seconds);
    Director::instance().draw();
}

void Client::present() { Display::instance().renderer().present(); }

void Client::show_frame() {
    update_and_draw();
    present();
}

void Client::check(const testing::AssertionResult& result) const {
    require(result, result.message());
    require(!testing::Test::HasFailure(), "the player could not go on");
    require(m_errors == 0, "an error was logged");
}

void Client::tap(const std::string& what) {
    m_player.tap(what);
    // No result of the tap is at hand, so a failed one has to show through HasFailure() or the
    // error count.
    check(testing::AssertionSuccess());
}

void Client::waits_for(const std::string& what) { check(m_player.waits_for(what)); }

void Client::reaches_scene(int scene_id) {
    check(m_player.waits_until([scene_id] {
        return get_share_global_data()->get_curr_scene() == scene_id && !Director::instance().isSceneChangePending();
    }));
}

void Client::waits_for_replies() {
    check(m_player.waits_until([] { return HttpClient::instance().pendingCount() == 0; }));
}

void Client::opens_room_list() {
    tap("logo_101.png");
    m_player.waits(0.5);
}

void Client::takes_seat() { enters_room("room_list_button0.png", "twenty_one/btn_ready.png"); }

void Client::enters_playground() { enters_room("高手对战场", "ui_chair_sit_down.png"); }

void Client::enters_room(const std::string& room, const std::string& sign) {
    tap(room);
    const auto question = [&]() -> const char* {
        for (const char* button : {"立即下载", "立即升级"}) {
            if (m_player.find(button)) return button;
        }
        return nullptr;
    };
    // Either the sign or a question ends the wait. A question is agreed to and the loop looks
    // again, so a download followed by an upgrade takes two rounds; the pause gives the tapped
    // button time to go.
    while (!m_player.find(sign)) {
        check(m_player.waits_until([&] { return m_player.find(sign) || question(); }));
        if (const char* button = question()) {
            tap(button);
            m_player.waits(0.2);
        }
    }
}

}  // namespace bench
