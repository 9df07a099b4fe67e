/*
 * Puts one web service through its failures in turn, first by stopping it, then by faults on a
 * single URL, with the test's attempt run under each.
 */
#include "support/web_failures.h"

#include "engine/io/http_client.h"

namespace test {

void with_each_web_failure(TestSandbox& sandbox, int url_id, const std::function<void(Failure)>& attempt,
                           const std::string& wrong_types) {
    {
        SCOPED_TRACE("the service is down");
        sandbox.stop(Service::web);
        attempt(Failure::down);
        // The faults below need a running service to deliver them.
        sandbox.start(Service::web);
    }
    const std::pair<Failure, Fault> replies[] = {
        {Failure::http_500, Fault::reply(500, R"({"rescode": 1})")},
        {Failure::not_json, Fault::reply(200, "<html>维护中</html>")},
        {Failure::wrong_types, Fault::reply(200, wrong_types)},
    };
    const auto service = Target::url(url_id);
    for (const auto& [failure, fault] : replies) {
        SCOPED_TRACE("the service answers " + std::to_string(fault.web_reply.status) + " " + fault.web_reply.body);
        // Counted beforehand, so that the check after the attempt proves this URL was really
        // asked. Without it, an attempt that sent nothing would pass.
        const int asked = sandbox.faults().count(service);
        sandbox.faults().add(service, fault);
        attempt(failure);
        EXPECT_GT(sandbox.faults().count(service), asked) << "the attempt never reached the service";
        sandbox.faults().clear(service);
    }
}

testing::AssertionResult waits_for_web(Player& player) {
    // Before the popup has sent its request the pending count is already 0, and the wait below
    // would end at once.
    player.waits(0.3);
    return player.waits_until([] { return engine::HttpClient::instance().pendingCount() == 0; });
}

}  // namespace test
