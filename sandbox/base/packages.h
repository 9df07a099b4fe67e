// The downloadable packages: a manifest and one archive for each file, made from plain folders when they are asked for.
// The manifest names its package and version, is signed with the sandbox's key, and lists each file's digests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class Sandbox;

// A file's archive is missing, its digests are wrong, it is no archive, or it holds other bytes that the manifest lists
// as one who changed both would, while the signature is that of the true manifest. `foreign_signature` on the name
// "list.xml" has the manifest signed with a key that no client trusts.
enum class Spoil { missing, wrong_digest, not_an_archive, tampered, foreign_signature };

// Any thread. A package exists when it has a file or an entry in "game_version". That entry gives its version and, as
// "based_on", may name another package whose files it shares. The manifest is always made here: a "list.xml" among
// the files is not served, nor is a "sandbox.json".
class Packages {
public:
    // A package's files are those of "<root><id>/"; a later root wins.
    Packages(Sandbox& sandbox, std::vector<std::string> roots);

    // Serves a game's folder, whose files win over the roots', and lists the game, as its "sandbox.json" says:
    // {"id": 7001, "name": "...", "version": 1, "room": {members of its room in the game list}}. Throws a
    // std::runtime_error that names the file when that is not so.
    int serve(const std::string& folder);

    // Adds or replaces a file. A name that no folder could hold, such as "../x", is listed as it is.
    void put(int id, const std::string& name, std::string bytes);
    void remove(int id, const std::string& name);
    // The file stays in the manifest, until put() or mend() mends it.
    void spoil(int id, const std::string& name, Spoil how);
    void mend(int id, const std::string& name);
    // Clients learn of it with their next archive check.
    void set_version(int id, int version);

    std::optional<std::string> manifest(int id);
    std::optional<std::string> manifest_signature(int id);
    std::optional<std::string> archive(int id, const std::string& name);
    std::optional<std::string> file(int id, const std::string& name);

private:
    using Key = std::pair<int, std::string>;

    std::vector<std::string> folders(int id) const;
    // Says on standard error when the files of a version differ from those that it had before, in this run or an
    // earlier one: a client that has that version keeps its old files.
    void check_version(int id, const std::string& manifest);
    std::vector<std::string> names(int id) const;
    bool is_spoilt(int id, const std::string& name, Spoil how) const;
    std::string manifest_text(int id, bool as_signed);
    std::string list_folder(int id, const std::string& folder, const std::vector<std::string>& names, bool as_signed);
    std::string list_file(int id, const std::string& name, const std::string& listed_name, bool as_signed);
    // What is served for the file.
    std::string served(int id, const std::string& name, std::string bytes) const;

    Sandbox& m_sandbox;
    std::vector<std::string> m_roots;
    std::map<int, std::string> m_served;
    std::map<Key, std::optional<std::string>> m_changed;
    std::map<Key, Spoil> m_spoilt;
};

}  // namespace sandbox
