/*
 * Makes manifests and archives on demand from layers of folders, with put and removed files laid
 * over them. names() and file() apply the same layers, one to list and one to read, and
 * manifest_text() turns the names into nested XML with digests. Spoiling changes what archive()
 * serves or what the manifest claims; for a tampered file, the text that is signed keeps the true
 * bytes. The ledger's transaction also serves as the lock over the maps, and methods nest it when
 * they call each other.
 */
#include "sandbox/base/packages.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/io/file_utils.h"
#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

namespace fs = std::filesystem;

bool stays_inside(const std::string& name) { return !name.starts_with('/') && name.find("..") == std::string::npos; }

// The sandbox's own description of a served folder, and a manifest that the client would take for a file.
bool is_served(const std::string& name) { return name != "sandbox.json" && name != "list.xml"; }

std::string attribute(const char* name, const std::string& value) {
    std::string text = std::string(" ") + name + "=\"";
    for (const char c : value) text += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '"' ? "&quot;" : std::string(1, c);
    return text + '"';
}

std::string archive_of(const std::string& name, const std::string& bytes) {
    return zip(name.substr(name.rfind('/') + 1), bytes);
}

}  // namespace

Packages::Packages(Sandbox& sandbox, std::vector<std::string> roots) : m_sandbox(sandbox), m_roots(std::move(roots)) {
    m_sandbox.ledger().execute(
        "create table if not exists package_contents(id integer, version integer, digest text, primary key(id, "
        "version))");
}

int Packages::serve(const std::string& given) {
    // Ends in a slash, because file names are appended to it directly.
    const auto folder = (fs::absolute(given) / "").lexically_normal().string();
    const auto description_file = folder + "sandbox.json";
    const auto description = read_json_file(description_file);
    const int id = description["id"].isInt() ? description["id"].asInt() : 0;
    try {
        m_sandbox.configure(
            [&](Configuration& config) { config.add_game(description, m_sandbox.ports(Service::room)); });
    } catch (const std::runtime_error& error) {
        // read_json_file() names the file in its own errors, so only those of configure() need it
        // added here.
        throw std::runtime_error(description_file + ": " + error.what());
    }
    if (fs::exists(folder + "list.xml")) {
        std::fprintf(stderr, "sandbox: %slist.xml is not served: the sandbox makes and signs the manifest itself\n",
                     folder.c_str());
    }
    const Transaction transaction(m_sandbox.ledger());
    m_served[id] = folder;
    check_version(id, manifest_text(id, false));
    return id;
}

void Packages::put(int id, const std::string& name, std::string bytes) {
    const Transaction transaction(m_sandbox.ledger());
    m_changed[{id, name}] = std::move(bytes);
    m_spoilt.erase({id, name});
}

void Packages::remove(int id, const std::string& name) {
    const Transaction transaction(m_sandbox.ledger());
    // The empty entry hides the file of a folder; erasing the entry would bring that file back.
    m_changed[{id, name}] = std::nullopt;
}

void Packages::spoil(int id, const std::string& name, Spoil how) {
    const Transaction transaction(m_sandbox.ledger());
    m_spoilt[{id, name}] = how;
}

void Packages::mend(int id, const std::string& name) {
    const Transaction transaction(m_sandbox.ledger());
    m_spoilt.erase({id, name});
}

void Packages::set_version(int id, int version) {
    m_sandbox.configure([&](Configuration& config) { config.set_package_version(id, version); });
}

std::optional<std::string> Packages::manifest(int id) {
    const Transaction transaction(m_sandbox.ledger());
    if (m_sandbox.config().package(id).isNull() && names(id).empty()) return std::nullopt;
    auto text = manifest_text(id, false);
    check_version(id, text);
    return text;
}

void Packages::check_version(int id, const std::string& manifest) {
    const int version = m_sandbox.config().package(id).get("version", 1).asInt();
    const auto digest = md5(manifest);
    const auto known =
        m_sandbox.ledger().query_one("select digest from package_contents where id = ? and version = ?", {id, version});
    if (known && known->text("digest") == digest) return;
    // The new digest replaces the old one, so each change is reported once: with A stored for
    // version 1, B warns and a second B is silent. A version seen for the first time is stored
    // without a warning.
    m_sandbox.ledger().execute("insert or replace into package_contents values(?, ?, ?)", {id, version, digest});
    if (!known) return;
    std::fprintf(stderr,
                 "sandbox: package %d changed, but its version is still %d: a client that has it keeps the old files. "
                 "Raise its \"version\".\n",
                 id, version);
}

std::optional<std::string> Packages::manifest_signature(int id) {
    const Transaction transaction(m_sandbox.ledger());
    if (m_sandbox.config().package(id).isNull() && names(id).empty()) return std::nullopt;
    // Without a tampered file this equals the text that manifest() returns, so the signature fits
    // it; with one, the digests differ and it does not.
    const auto text = manifest_text(id, true);
    return is_spoilt(id, "list.xml", Spoil::foreign_signature) ? Signer::stranger().sign(text)
                                                               : m_sandbox.signer().sign(text);
}

std::string Packages::manifest_text(int id, bool as_signed) {
    const auto version = m_sandbox.config().package(id).get("version", 1).asString();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list" + attribute("package", std::to_string(id)) +
           attribute("version", version) + ">\n" + list_folder(id, "", names(id), as_signed) + "</list>\n";
}

std::optional<std::string> Packages::archive(int id, const std::string& name) {
    const Transaction transaction(m_sandbox.ledger());
    const auto bytes = file(id, name);
    if (!bytes || is_spoilt(id, name, Spoil::missing)) return std::nullopt;
    // The manifest's md5 and size come from a separate call with the same bytes, so zip() must
    // give the same result each time.
    return is_spoilt(id, name, Spoil::not_an_archive) ? "not an archive" : archive_of(name, served(id, name, *bytes));
}

std::optional<std::string> Packages::file(int id, const std::string& name) {
    const Transaction transaction(m_sandbox.ledger());
    // Looked up before the name is checked, so a put "../x" can be read although no folder is
    // searched for it.
    if (const auto changed = m_changed.find({id, name}); changed != m_changed.end()) return changed->second;
    if (!stays_inside(name) || !is_served(name)) return std::nullopt;
    for (const auto& folder : folders(id)) {
        if (fs::is_regular_file(folder + name)) return engine::read_whole_file(folder + name);
    }
    return std::nullopt;
}

// The one that wins comes first.
std::vector<std::string> Packages::folders(int id) const {
    std::vector<std::string> found;
    // The base goes first and each insertion pushes it back. With roots A/ and B/ and package 7,
    // based on 5 and served from S/, the order is S/, B/7/, A/7/, B/5/, A/5/. Only one level of
    // "based_on" is followed; without it the package's own folders appear twice, which changes no
    // result.
    for (const int package : {m_sandbox.config().package(id).get("based_on", id).asInt(), id}) {
        for (const auto& root : m_roots) found.insert(found.begin(), root + std::to_string(package) + "/");
        if (const auto served = m_served.find(package); served != m_served.end()) {
            found.insert(found.begin(), served->second);
        }
    }
    return found;
}

std::vector<std::string> Packages::names(int id) const {
    // Sorted, so the manifest does not depend on the order in which the file system lists files,
    // and equal files give an equal digest in check_version().
    std::set<std::string> found;
    for (const auto& folder : folders(id)) {
        std::error_code missing;
        // A folder that does not exist gives an empty range, since its error goes to `missing`.
        for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
            const auto name = entry.path().string().substr(folder.size());
            if (entry.is_regular_file() && is_served(name)) found.insert(name);
        }
    }
    for (const auto& [key, bytes] : m_changed) {
        if (key.first != id) continue;
        found.erase(key.second);
        if (bytes) found.insert(key.second);
    }
    return {found.begin(), found.end()};
}

bool Packages::is_spoilt(int id, const std::string& name, Spoil how) const {
    const auto found = m_spoilt.find({id, name});
    return found != m_spoilt.end() && found->second == how;
}

std::string Packages::list_folder(int id, const std::string& folder, const std::vector<std::string>& names,
                                  bool as_signed) {
    std::string xml;
    std::map<std::string, std::vector<std::string>> below;
    for (const auto& name : names) {
        const auto slash = name.find('/');
        // "ui/a.lua" goes to the folder ui as "a.lua". A name with ".." or a leading slash is not
        // split but listed whole.
        if (slash != std::string::npos && stays_inside(name)) {
            below[name.substr(0, slash)].push_back(name.substr(slash + 1));
        } else {
            xml += list_file(id, folder + name, name, as_signed);
        }
    }
    for (const auto& [name, content] : below) {
        xml += "<dir" + attribute("name", name) + ">\n" + list_folder(id, folder + name + "/", content, as_signed) +
               "</dir>\n";
    }
    return xml;
}

// `name` is the path from the package's root, by which the bytes and the spoiling are found;
// `listed_name` is only what follows the enclosing dir elements.
std::string Packages::list_file(int id, const std::string& name, const std::string& listed_name, bool as_signed) {
    const auto original = file(id, name).value();
    const auto bytes = as_signed ? original : served(id, name, original);
    const auto packed = archive_of(name, bytes);
    // Only the digests of the contents go wrong: md5 and size still fit the archive, and since
    // this holds for the signed text too, the signature still fits.
    const auto listed = is_spoilt(id, name, Spoil::wrong_digest) ? bytes + "?" : bytes;
    return "<file" + attribute("name", listed_name + ".zip") + attribute("md5", md5(packed)) +
           attribute("src_md5", md5(listed)) + attribute("src_sha256", sha256(listed)) +
           attribute("size", std::to_string(packed.size())) + "/>\n";
}

std::string Packages::served(int id, const std::string& name, std::string bytes) const {
    // list_file() and archive() both pass through here, so the served manifest agrees with the
    // tampered bytes.
    if (is_spoilt(id, name, Spoil::tampered)) bytes += "-- changed on the way";
    return bytes;
}

}  // namespace sandbox
