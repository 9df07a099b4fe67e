// Where the tests find their input and leave their output.
#pragma once

#include <string>

namespace test {

std::string source_path(const std::string& relative);
std::string build_path(const std::string& relative);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);  // creates the folders above it

// An empty folder that is removed with all its content at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends in "/".
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + relative; }

private:
    std::string m_path;
};

}  // namespace test
