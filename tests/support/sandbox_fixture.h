// A sandbox on free ports, with the folders of a client that uses it.
#pragma once

#include <gtest/gtest.h>

#include "core/hall.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/push_server.h"
#include "support/paths.h"
#include "support/test_host.h"

namespace hall {
class class_global_data;
}

namespace test {

using sandbox::ann_id, sandbox::bob_id, sandbox::tester_id, sandbox::sample_password;
using sandbox::Configuration, sandbox::Fault, sandbox::Service, sandbox::Target;

// It starts no client, so any fixture can hold one. It differs from the program's in sending no heartbeats, in
// offering a channel's logon too, in having no popup open by itself each day, and in its quick bots.
class TestSandbox : private TempFolder, public sandbox::Sandbox {
public:
    TestSandbox();

    // The client's folders; each ends in "/". Its database already names this sandbox's login server.
    std::string resources() const { return path() + "resources/"; }
    std::string data() const { return path() + "client/"; }
    std::string writable() const { return data() + "files/"; }

    // These two change what the client reads at its next start.
    void set_client_config(const std::string& name, const std::string& value) const;
    void set_client_login_port(int number) const;

    // The statement with which the entry service would do the same.
    static std::string login_port_statement(int number);
};

// For tests without screens: the store is initialised on those folders, and has not logged on.
class SandboxFixture : public testing::Test {
protected:
    SandboxFixture();
    ~SandboxFixture() override;

    static hall::class_global_data& store();
    // Ends the client's state and starts it again on the same folders.
    void restart();

    TestSandbox sandbox;
    TestHost host;
};

}  // namespace test
