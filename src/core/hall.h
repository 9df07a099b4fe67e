// Opens the hall's namespace, in which the engine's names are used unqualified.
#pragma once

namespace engine {}

namespace hall {
using namespace engine;
}
