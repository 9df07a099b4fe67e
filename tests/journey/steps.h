// Steps that the journeys of several screens take.
#pragma once

#include <algorithm>
#include <functional>

#include "engine/app/director.h"
#include "engine/scene/node.h"
#include "support/player.h"
#include "support/sandbox_fixture.h"

namespace test {

// By its close button, and until the zoom has ended.
inline void closes_popup(Player& player) {
    player.tap("popus_close.png");
    player.waits(0.3);
}

// The busy overlay gives way to a tap after five seconds.
inline void taps_overlay_away(Player& player) {
    player.waits(5.1);
    player.tap_at({5, 5});
    ASSERT_TRUE(player.waits_until_gone("Loading.png"));
}

// The service is slow: the player taps the overlay away and asks again, which sends nothing while the first request is
// out. The service answers afterwards.
inline void asks_twice_while_slow(Player& player, TestSandbox& sandbox, int service,
                                  const std::function<void()>& asks) {
    const auto target = Target::url(service);
    const int asked = sandbox.faults().count(target);
    sandbox.faults().add(target, Fault::hold());
    asks();
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(target) == asked + 1; }));
    taps_overlay_away(player);
    asks();
    EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));
    EXPECT_EQ(sandbox.faults().count(target), asked + 1);
    sandbox.faults().clear(target);
}

// Whether the lobby's button carries a red dot.
inline bool is_marked(Player& player, const std::string& button) {
    const auto dots = player.find_all("scene_room_new/tips.png");
    return std::ranges::count(dots, player.find("scene_room_new/" + button), &engine::Node::getParent) > 0;
}

// How many nodes show `what`, a text or a picture, in view, hidden or scrolled away.
inline std::size_t made_count(const std::string& what, const engine::Node* node = nullptr) {
    if (!node) node = engine::Director::instance().getRunningScene();
    if (!node) return 0;
    const auto picture = node->shownPicture();
    std::size_t count = node->shownText() == what || picture == what || picture.ends_with('/' + what) ? 1 : 0;
    for (const auto& child : node->getChildren()) count += made_count(what, child.get());
    return count;
}

inline bool was_made(const std::string& what) { return made_count(what) > 0; }

}  // namespace test
