/*
 * Drives scenes through simulated time and checks when timers and actions run and when nodes and
 * scenes are destroyed. waits and skips move the time on, the shared callback count tallies
 * firings in fired, and WeakRefs tell whether an object is gone without keeping it alive.
 */
#include "engine/scene/action.h"
#include "support/stage.h"

using namespace engine;

namespace {

class Lifetime : public test::Stage {
protected:
    Director& director = Director::instance();
    int fired = 0;
    const Callback<float> count = [this] { ++fired; };
};

TEST_F(Lifetime, TimersAndActionsRunOnlyOnStageHiddenOrNot) {
    const RefPtr<Node> node = Node::create();
    node->setVisible(false);
    node->schedule("pump", 0.01f, count);
    node->runAction(act::move_to(2, {200, 0}));
    player.waits(1);
    EXPECT_EQ(fired, 0);

    scene->addChild(node);
    player.waits(1);
    EXPECT_EQ(fired, 100);
    EXPECT_NEAR(node->getPositionX(), 100, 0.01);

    // At this interval 60 seconds would be 6000 firings, but only ten more come.
    player.skips(60);
    player.waits(0.01);
    EXPECT_EQ(fired, 110) << "catching up is bounded";

    // Leaving the stage drops the timer and the action, so adding the node again restarts neither.
    node->removeFromParent();
    scene->addChild(node);
    player.waits(1);
    EXPECT_EQ(fired, 110);
    EXPECT_LT(node->getPositionX(), 200);
}

TEST_F(Lifetime, SchedulingAPendingOneShotRestartsIt) {
    scene->scheduleOnce("hide", 1, count);
    player.waits(0.9);
    // Moves the end from 1 to 1.9 seconds, so nothing has fired at 1.8.
    scene->scheduleOnce("hide", 1, count);
    player.waits(0.9);
    EXPECT_EQ(fired, 0);
    player.waits(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(Lifetime, ReplacingTakesEffectAtTheNextFrameAndStopsThePumpAtOnce) {
    const WeakRef<Scene> old = scene;
    // The interval falls due many times within one frame, yet fired ends at 1: the first call
    // silences the rest, though the old scene stays the running one until the next frame.
    scene->schedule("pump", 0.001f, [this] {
        ++fired;
        director.replaceScene(Scene::create());
    });
    player.waits(0.016);
    EXPECT_EQ(director.getRunningScene(), old.get());
    player.waits(0.016);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(director.getRunningScene()->isRunning());
}

TEST_F(Lifetime, APumpAlsoTakesNewsBetweenFramesAndKeepsItsPace) {
    std::vector<float> pumped;
    scene->schedulePump("pump", 0.01f, [&](float seconds) { pumped.push_back(seconds); });
    scene->schedule("timer", 0.01f, count);
    Node::create()->schedulePump("off stage", 0.01f, [this] { fired += 1000; });
    player.waits(0.1);
    pumped.clear();
    fired = 0;

    // The pump gets 0 seconds because no time has passed, and the extra call does not shift its
    // rhythm: 100 more follow in the next second, 101 in all.
    director.takeNews();
    EXPECT_EQ(pumped, std::vector{0.f});
    EXPECT_EQ(fired, 0) << "a plain timer waits for its frame";
    player.waits(1);
    EXPECT_EQ(pumped.size(), 101u);
    EXPECT_EQ(fired, 100);

    director.replaceScene(Scene::create());
    pumped.clear();
    director.takeNews();
    EXPECT_TRUE(pumped.empty()) << "news is not for a scene that is about to go";
}

TEST_F(Lifetime, ACallbackMayDestroyItsNodeItsNeighboursOrTheScene) {
    const std::function<void(Node*)> deeds[] = {
        [](Node* node) { node->removeFromParent(); },
        [](Node* node) { node->getParent()->removeAllChildren(); },
        [](Node*) { Director::instance().removeCurrScene(); },
    };
    for (const auto& deed : deeds) {
        for (const bool by_timer : {true, false}) {
            scene = player.opens_stage();
            const WeakRef<Node> node = place(Node::create(), {});
            // Being bound to the node, the callback keeps it alive for the length of the call,
            // after which it must be gone.
            const Callback<> act = {node, [&] {
                                        deed(node);
                                        node->setTag(1);  // it is still there
                                    }};
            place(Node::create(), {})->runAction(act::forever(act::rotate_by(1, 360)));
            if (by_timer) node->schedule("deed", 0.001f, act);
            if (!by_timer) node->runAction(act::sequence({act::call(act), act::call([this] { ++fired; })}));
            player.waits(0.1);
            EXPECT_FALSE(node);
        }
    }
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(director.getRunningScene());
    player.tap_at({10, 10});
    player.presses_back();
    director.runFrame();
}

TEST_F(Lifetime, RemovingTheSceneDestroysItAtOnce) {
    const WeakRef<Node> node = place(Node::create(), {});
    player.waits(0.1);
    director.removeCurrScene();
    EXPECT_FALSE(node);
}

TEST_F(Lifetime, CombinedActionsPassOnTheirSpareTime) {
    auto* node = place(Node::create(), {});
    // A hop is shorter than a frame, so its spare time must flow into the next: 50 hops take 0.5
    // seconds. The spawn ends at 1 second with its longest part, and at 1.5 the scale is halfway
    // from 1 to 3, at 2.
    auto* hop = act::sequence({act::move_by(0.01f, {1, 0}), act::call([this] { ++fired; })});
    node->runAction(act::sequence({act::spawn({act::repeat(hop, 50), act::ease(Ease::bounce_out, act::fade_out(1))}),
                                   act::scale_to(1, 3), act::hide()}));
    player.waits(1.5);
    EXPECT_EQ(std::tuple(fired, node->getPositionX(), node->getOpacity()), std::tuple(50, 50.f, 0));
    EXPECT_NEAR(node->getScaleX(), 2, 0.01);
    player.waits(0.5);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->runningActionCount(), 0u);
}

}  // namespace
