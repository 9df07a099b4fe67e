// Makes a web service fail in each of the ways that a client has to survive.
#pragma once

#include <functional>
#include <string>

#include "support/player.h"
#include "support/sandbox_fixture.h"

namespace test {

enum class Failure { down, http_500, not_json, wrong_types };

// Runs `attempt` once for each Failure of the service; the service works again afterwards. `wrong_types` is the body
// of the last one. The attempt makes the request, calls waits_for_web, and checks what the player is left with.
void with_each_web_failure(TestSandbox& sandbox, int url_id, const std::function<void(Failure)>& attempt,
                           const std::string& wrong_types = R"({"rescode": "1", "resmsg": [], "resdata": 7})");

// Lets a closing popup send its request, then waits until every request has been answered or has failed.
testing::AssertionResult waits_for_web(Player& player);

}  // namespace test
