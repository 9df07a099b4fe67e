// The sample playground package, for a store that has no sandbox to download it from.
#pragma once

#include <string>

namespace test {

// Makes the sample game the one entered last. Answers the path of the package's table.json.
std::string install_sample_playground();

}  // namespace test
