// A stage with a main layer and a fresh store, for testing panels without the application.
#pragma once

#include "core/store/global_data.h"
#include "engine/io/file_utils.h"
#include "support/player.h"
#include "support/test_host.h"

namespace test {

class PanelFixture : public testing::Test {
protected:
    PanelFixture() {
        auto* scene = player.opens_stage();
        engine::FileUtils::instance().setWritablePath(folder / "files/");
        store().init();
        add_main_layer(scene);
    }

    static hall::class_global_data& store() { return *hall::get_share_global_data(); }
    static engine::Node* layer() { return store().get_main_layer(); }

    // As a real scene does, the new one takes over the main layer at once and the stage at the next frame.
    static void start_next_scene() {
        auto* scene = engine::Scene::create();
        add_main_layer(scene);
        engine::Director::instance().replaceScene(scene);
    }

    TempFolder folder;
    TestHost host;
    Player player;

private:
    static void add_main_layer(engine::Scene* scene) {
        auto* group = engine::TouchGroup::create();
        scene->addChild(group);
        store().set_main_layer(group);
    }
};

}  // namespace test
