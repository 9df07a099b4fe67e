// Every panel of the hall, with the way to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bench.h"

namespace engine {
class Node;
}

namespace bench {

class Client;

struct Panel {
    std::string name;
    bool (*is_the_panel)(const engine::Node*);
    Work open;
    // From the lobby to where the panel is opened, when that is elsewhere.
    std::function<void(Client&)> approach;
    // The package that it downloads and runs, if any.
    int package = 0;
};

std::vector<Panel> all_panels();

}  // namespace bench
