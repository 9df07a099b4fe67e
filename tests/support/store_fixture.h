// A fresh store with folders and a host of its own, and no screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/store/global_data.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"
#include "support/test_host.h"

namespace test {

class StoreFixture : public testing::Test {
protected:
    StoreFixture() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        set_folders();
    }
    ~StoreFixture() override { engine::destroy_shared_objects(); }

    static hall::class_global_data& store() { return *hall::get_share_global_data(); }

    // Ends the program's state and starts again on the same folders.
    void restart() {
        engine::destroy_shared_objects();
        set_folders();
        store().init();
    }

    std::string packaged(const std::string& name) const { return folder / ("resources/" + name); }
    std::string document(const std::string& name) const { return folder / ("files/" + name); }

    TempFolder folder;
    TestHost host;

private:
    void set_folders() {
        engine::FileUtils::instance().setResourceRoot(packaged(""));
        engine::FileUtils::instance().setWritablePath(document(""));
    }
};

}  // namespace test
