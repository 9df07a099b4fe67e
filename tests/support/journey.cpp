/*
 * Launches the real application against the sandbox and takes the player from the logon screen to
 * the lobby. The steps build on each other: logging on launches the application if nothing has
 * yet, and entering the lobby is a logon followed by a wait for the scene. The data folder belongs
 * to the sandbox, so it outlives a restart within the test.
 */
#include "support/journey.h"

#include <cstdlib>

#include "app/lifecycle.h"
#include "core/store/global_data.h"

namespace test {

namespace lifecycle = hall::lifecycle;

// SDL reads the variable when it opens the sound, so it must be set before any launch. The tests
// then need no sound device.
Journey::Journey() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

// The application stops while the player, the host and the sandbox still exist, since members are
// destroyed after this body. Faults go first, so that none of them meets the shutdown.
Journey::~Journey() {
    sandbox.faults().clear();
    lifecycle::stop();
}

void Journey::start(int width, int height) {
    m_width = width;
    m_height = height;
    if (lifecycle::is_launched()) lifecycle::stop();
    // An empty answer means success; any other text is the reason, and shows in the failure.
    ASSERT_EQ(lifecycle::prepare(sandbox.resources(), sandbox.data()), "");
    lifecycle::init_renderer(width, height);
}

void Journey::log_on_as(const std::string& account, const std::string& password) {
    if (!lifecycle::is_launched()) restart();
    player.tap("scene_logon_new/btn_account.png");
    // The boxes may hold a saved account, so each is found by its place beside its icon.
    for (const auto& [icon, text] : {std::pair("user_mask.png", account), std::pair("pwd_mask.png", password)}) {
        ASSERT_TRUE(player.waits_for(icon));
        // Unlike tap(), tap_at() does not wait for its target to come to rest, so the box gets a
        // moment before its place is read.
        player.waits(0.15);
        player.tap_at(player.find(icon)->getParent()->getWorldBounds().centre());
        player.type(text);
    }
    player.tap("scene_logon/btn_login.png");
}

testing::AssertionResult Journey::reaches_scene(int scene_id) {
    return player.waits_until([scene_id] {
        // The store can name the new scene while the old one is still on stage, so both conditions
        // are needed.
        return store().get_curr_scene() == scene_id && !engine::Director::instance().isSceneChangePending();
    });
}

testing::AssertionResult Journey::reaches_lobby() {
    auto reached = reaches_scene(hall::scene_id::lobby);
    if (reached) player.waits(0.5);
    return reached;
}

testing::AssertionResult Journey::enters_lobby(const std::string& account) {
    log_on_as(account);
    return reaches_lobby();
}

void Journey::with_daily_popups(std::uint32_t module_bits) {
    sandbox.configure([module_bits](Configuration& config) { config.module_mask |= module_bits; });
}

hall::class_global_data& Journey::store() { return *hall::get_share_global_data(); }

}  // namespace test
