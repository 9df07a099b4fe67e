// Which files a script reaches. Every name that a script hands to the engine, to Lua's io and os or to a binding,
// passes one of these checks first. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct ScriptFileRules {
    // Folders, each ending in "/". What may be written may be read too, and the search paths may always be read.
    std::vector<std::string> readable, writable;
    // Out of reach inside those: a folder ending in "/", or a file of a folder, whose name may hold one "*" for any
    // text. Compared without regard to case, since some file systems ignore it. A folder of the rules that lies inside
    // a hidden one stays in reach.
    std::vector<std::string> hidden;
    // The files that the package has written are listed here, out of its reach, so that what they hold counts against
    // its quota across starts. Empty: counted from now on only.
    std::string ledger;
    // What those files may hold together, each rounded up to whole blocks of the disk, and how many they may be.
    std::int64_t quota = std::int64_t{32} << 20;
    std::size_t most_files = 1000;
};

class ScriptFiles {
public:
    static ScriptFiles& instance();

    // Until rules are given, the writable path is the one folder that may be written.
    void setRules(const ScriptFileRules& rules);

    // A path as the system opens it; a relative one counts from the working folder. Writing covers renaming and
    // removing, and a folder of the rules itself can be neither.
    bool mayRead(const std::string& path) const;
    bool mayWrite(const std::string& path) const;
    // A resource's name, found as FileUtils finds it. A name that leads to no file at all passes: nothing is read.
    bool mayLoad(const std::string& name) const;

    // The quota, for the script's own io: a writable path is opened, with `truncating` for a mode that empties it.
    // Answers the key to its file, or empty when the package may not have another file.
    std::string opening(const std::string& path, bool truncating);
    // A write that ends at `end`, or that appends `appended` bytes when `end` is negative. False when the quota would
    // not hold it.
    bool writing(const std::string& key, std::int64_t end, std::int64_t appended);
    // After the file has gone, or been renamed.
    void removed(const std::string& path);
    void renamed(const std::string& from, const std::string& to);

private:
    struct Folder {
        std::string plain, real;  // as the rules spell it, and with its links resolved
    };
    struct Access {
        const std::vector<Folder>& roots;
        bool writing;
    };
    static Folder writable_path();
    bool reaches(const std::string& path, Access access) const;
    bool hides(const std::string& path, bool real, const std::vector<Folder>& roots) const;

    static std::string keyOf(const std::string& path);
    void loadLedger();
    void list(const std::string& key);
    void charge(const std::string& key, std::int64_t size);
    bool refuse();

    bool m_given = false;
    std::vector<Folder> m_readable, m_writable, m_hidden;
    std::string m_ledger;
    std::int64_t m_quota = ScriptFileRules{}.quota, m_used = 0;
    std::size_t m_most_files = ScriptFileRules{}.most_files;
    std::unordered_map<std::string, std::int64_t> m_sizes;  // of the files written, by key
    bool m_refusal_logged = false;
};

}  // namespace engine
