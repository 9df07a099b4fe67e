/*
 * Builds paths from the two folders fixed at compile time, reads and writes whole files as bytes,
 * and keeps a temporary folder for as long as its object lives.
 */
#include "support/paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {

namespace fs = std::filesystem;

std::string source_path(const std::string& relative) { return HALL_SOURCE_DIR "/" + relative; }
std::string build_path(const std::string& relative) { return HALL_BUILD_DIR "/" + relative; }

// A file that cannot be opened reads as empty, just like an empty one.
std::string read_file(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// mkdtemp() writes the chosen name over the six X in place. They must end the path at that point,
// so the slash is added afterwards.
TempFolder::TempFolder() : m_path(fs::temp_directory_path() / "hall-test-XXXXXX") {
    if (!mkdtemp(m_path.data())) throw std::runtime_error("cannot create " + m_path);
    m_path += '/';
}

TempFolder::~TempFolder() {
    // A folder that cannot be removed is left behind, as a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

}  // namespace test
