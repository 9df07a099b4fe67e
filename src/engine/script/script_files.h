// Which files a script reaches. Every name that a script hands to the engine, to Lua's io and os or to a binding,
// passes one of these checks first. Main thread.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ScriptFileRules {
    // Folders, each ending in "/". What may be written may be read too, and the search paths may always be read.
    std::vector<std::string> readable, writable;
    // Out of reach inside those: a folder ending in "/", or a file of a folder, whose name may hold one "*" for any
    // text. Compared without regard to case, since some file systems ignore it. A folder of the rules that lies inside
    // a hidden one stays in reach.
    std::vector<std::string> hidden;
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

    bool m_given = false;
    std::vector<Folder> m_readable, m_writable, m_hidden;
};

}  // namespace engine
