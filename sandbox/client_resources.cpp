#include "sandbox/client_resources.h"

#include <filesystem>

#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {

namespace fs = std::filesystem;

// Both write beside the target and rename, which replaces a link and leaves the file behind it alone.

void write_client_resources(const Sandbox& sandbox, const std::string& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(sandbox.options().build_folder + "resources")) {
        fs::create_symlink(fs::absolute(entry.path()), folder / entry.path().filename());
    }
    write_file(folder + "operator.json", to_text(sandbox.settings()));
}

void set_client_config(const std::string& folder, const std::string& name, const std::string& value) {
    // Of two elements with one name, the client takes the later.
    auto xml = read_file(folder + "config.xml");
    xml.insert(xml.rfind("</"), "    <config name=\"" + name + "\" value=\"" + value + "\"/>\n");
    write_file(folder + "config.xml", xml);
}

}  // namespace sandbox
