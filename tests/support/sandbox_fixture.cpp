/*
 * Sets up a sandbox with settings fit for tests and starts the client's shared objects on its
 * folders. The sandbox writes the client's resources and a database that points to its own login
 * port; the fixture then loads the settings and the store from them, and can do so again in the
 * middle of a test.
 */
#include "support/sandbox_fixture.h"

#include <cstdlib>

#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"
#include "sandbox/client_resources.h"

namespace test {

TestSandbox::TestSandbox() : Sandbox({.build_folder = build_path(""), .data_folder = path() + "sandbox/"}) {
    configure([](Configuration& config) {
        config.logon_mask = hall::logon_bit::all;
        config.module_mask &= ~hall::module_bit::daily_luck_wheel;
        config.common["newest_notice"] = 0;  // which every client counts as seen
        for (auto& action : config.common["guide_actions"]) action["logon"] = 0;
        config.tables = {.bot_milliseconds = 5, .turn_seconds = 60};
    });
    sandbox::write_client_resources(*this, resources());

    // Emptied first, so that creating the table cannot meet an earlier one.
    write_file(writable() + "database.db", "");
    sandbox::Database database(writable() + "database.db");
    database.execute("create table lobby(address text, port text)");
    database.execute("insert into lobby values('127.0.0.1', ?)", {port(Service::login)});
}

void TestSandbox::set_client_config(const std::string& name, const std::string& value) const {
    sandbox::set_client_config(resources(), name, value);
}

void TestSandbox::set_client_login_port(int number) const {
    sandbox::Database(writable() + "database.db").execute(login_port_statement(number));
}

std::string TestSandbox::login_port_statement(int number) {
    // Has no where clause, as the lobby table is given a single row.
    return "update lobby set address = '127.0.0.1', port = '" + std::to_string(number) + "'";
}

SandboxFixture::SandboxFixture() {
    // Must be set before SDL opens its audio, which then needs no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    restart();
}

SandboxFixture::~SandboxFixture() {
    sandbox.faults().clear();
    // Runs before the members are destroyed, so the sandbox still exists while the shared objects
    // go.
    engine::destroy_shared_objects();
}

hall::class_global_data& SandboxFixture::store() { return *hall::get_share_global_data(); }

void SandboxFixture::restart() {
    // The old objects go first, and both paths are set before the settings and the store are
    // loaded. Nothing here clears the writable folder, so what the client saved there is met
    // again.
    engine::destroy_shared_objects();
    engine::FileUtils::instance().setResourceRoot(sandbox.resources());
    engine::FileUtils::instance().setWritablePath(sandbox.writable());
    EXPECT_EQ(hall::load_operator_settings(), "");
    store().init();
}

}  // namespace test
