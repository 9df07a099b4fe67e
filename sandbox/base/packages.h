// The downloadable packages: a manifest and one archive for each file, made from plain folders when they are asked for.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class Sandbox;

enum class Spoil { missing, wrong_digest, not_an_archive };

// Any thread. A package exists when it has a file or an entry in "game_version". That entry gives its version and, as
// "based_on", may name another package whose files it shares.
class Packages {
public:
    // A package's files are those of "<root><id>/"; a later root wins.
    Packages(Sandbox& sandbox, std::vector<std::string> roots);

    // Adds or replaces a file. A name that no folder could hold, such as "../x", is listed as it is.
    void put(int id, const std::string& name, std::string bytes);
    void remove(int id, const std::string& name);
    // The file stays in the manifest, until put() mends it.
    void spoil(int id, const std::string& name, Spoil how);
    // Clients learn of it with their next archive check.
    void set_version(int id, int version);

    std::optional<std::string> manifest(int id);
    std::optional<std::string> archive(int id, const std::string& name);
    std::optional<std::string> file(int id, const std::string& name);

private:
    using Key = std::pair<int, std::string>;

    std::vector<std::string> folders(int id) const;
    std::vector<std::string> names(int id) const;
    bool is_spoilt(int id, const std::string& name, Spoil how) const;
    std::string list_folder(int id, const std::string& folder, const std::vector<std::string>& names);
    std::string list_file(int id, const std::string& name, const std::string& listed_name);

    Sandbox& m_sandbox;
    std::vector<std::string> m_roots;
    std::map<Key, std::optional<std::string>> m_changed;
    std::map<Key, Spoil> m_spoilt;
};

}  // namespace sandbox
