/*
 * Answers which paths a script may reach and counts the disk space of what it writes. The path
 * checks meet in reaches(), which looks at a path twice, as spelled and with its links resolved,
 * first against the root folders and then against the hidden entries. The quota rests on m_sizes,
 * keyed by the resolved path, and on m_used, the sum of those sizes in whole blocks. opening() has
 * to come before writing(), which refuses a key it does not know; removed() and renamed() follow
 * once the disk has changed. setRules() replaces the rules and counts the files anew from the
 * ledger.
 */
#include "engine/script/script_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ranges>
#include <sstream>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Only A to Z change, whatever the locale, and the length stays the same; hides() compares the
// size of a folder with that of a lowered entry.
std::string lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return text;
}

std::string without_trailing_slash(std::string text) {
    while (text.size() > 1 && text.ends_with('/')) text.pop_back();
    return text;
}

// The system would cut a name short at a NUL, and ".." climbs out of a folder behind a link where the text does not.
bool is_plain(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    // Runs up to start == size, so that the piece after a final slash is looked at too. For "a/.."
    // the pieces are "a" and "..", which refuses it; a name such as "a..b" passes.
    for (std::size_t start = 0; start <= path.size();) {
        const auto end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Absolute, without "." or doubled slashes, and without a trailing "/". Empty when it cannot be had.
std::string plain_form(const std::string& path) {
    std::error_code error;
    const auto absolute = fs::absolute(path, error);
    // With /data as the working folder, "a//./b/" becomes "/data/a/b". This folds ".." as text, so
    // a check for it has to come first.
    return error ? std::string() : without_trailing_slash(absolute.lexically_normal().string());
}

// The same with every link that exists resolved.
std::string real_form(const std::string& plain) {
    std::error_code error;
    // Resolves the part of the path that exists and appends the rest, so a file about to be
    // created has a form too.
    const auto real = fs::weakly_canonical(plain, error);
    return error ? std::string() : without_trailing_slash(real.string());
}

// A folder ends in "/"; the path is inside it, or is the folder itself.
bool is_inside(const std::string& path, const std::string& folder) {
    // The added slash lets the folder itself match and keeps neighbours out: "/data/ab/" does not
    // start with "/data/a/".
    return !folder.empty() && (path + '/').starts_with(folder);
}

// Both in lower case.
bool matches(const std::string& path, const std::string& entry) {
    if (entry.ends_with('/')) return is_inside(path, entry);
    // "/data/save*.db" splits into the folder "/data/" and the pattern "save*.db". A path with a
    // further slash after the folder lies deeper and does not match.
    const auto folder = entry.substr(0, entry.rfind('/') + 1), pattern = entry.substr(folder.size());
    if (!path.starts_with(folder) || path.find('/', folder.size()) != std::string::npos) return false;
    const auto name = path.substr(folder.size());
    const auto star = pattern.find('*');
    if (star == std::string::npos) return name == pattern;
    const auto before = pattern.substr(0, star), after = pattern.substr(star + 1);
    // The size check keeps both halves from sharing letters: "aba" starts with "ab" and ends with
    // "ba", yet is too short for "ab*ba".
    return name.size() >= before.size() + after.size() && name.starts_with(before) && name.ends_with(after);
}

// What a file takes of the disk: whole blocks, and one at least even when empty.
constexpr std::int64_t block = 4096;

// 0 and 1 bytes take 4096, and 4097 bytes take 8192.
std::int64_t blocks_of(std::int64_t size) { return (std::max<std::int64_t>(size, 1) + block - 1) / block * block; }

std::int64_t size_of(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
}

}  // namespace

ScriptFiles& ScriptFiles::instance() { return shared<ScriptFiles>(); }

void ScriptFiles::setRules(const ScriptFileRules& rules) {
    const auto folder = [](const std::string& path) {
        const auto plain = plain_form(path);
        return Folder{plain + '/', real_form(plain) + '/'};
    };
    m_readable.clear(), m_writable.clear(), m_hidden.clear();
    for (const auto& path : rules.readable) m_readable.push_back(folder(path));
    for (const auto& path : rules.writable) m_writable.push_back(folder(path));
    for (const auto& path : rules.hidden) {
        // folder() ends both forms in "/". It is taken off again and given back only where the
        // rule had one, since matches() tells a folder from a file by that slash.
        const auto entry = folder(path);
        const auto ending = path.ends_with('/') ? "/" : "";
        m_hidden.push_back(
            {lower(without_trailing_slash(entry.plain)) + ending, lower(without_trailing_slash(entry.real)) + ending});
    }
    m_given = true;
    m_ledger = rules.ledger;
    m_quota = rules.quota;
    m_most_files = rules.most_files;
    loadLedger();
}

// With links resolved, a file reached under two spellings is counted once.
std::string ScriptFiles::keyOf(const std::string& path) { return real_form(plain_form(path)); }

// Files that have gone since are left out, and the list is written anew without them.
void ScriptFiles::loadLedger() {
    m_sizes.clear();
    m_used = 0;
    m_refusal_logged = false;
    if (m_ledger.empty()) return;
    std::istringstream lines(read_whole_file(m_ledger).value_or(""));
    std::string kept;
    for (std::string key; std::getline(lines, key) && m_sizes.size() < m_most_files;) {
        std::error_code missing;
        // A key can stand in the ledger twice, because a file that is removed and then opened
        // again is listed again.
        if (key.empty() || m_sizes.contains(key) || !fs::is_regular_file(key, missing)) continue;
        charge(key, size_of(key));
        kept += key + '\n';
    }
    std::error_code error;
    fs::create_directories(fs::path(m_ledger).parent_path(), error);
    const auto beside = m_ledger + ".new";
    // The stream is a temporary of the condition, so it is flushed and closed before the rename;
    // until then the old list stays in place.
    if (std::ofstream(beside, std::ios::trunc) << kept) fs::rename(beside, m_ledger, error);
}

void ScriptFiles::list(const std::string& key) {
    if (!m_ledger.empty()) std::ofstream(m_ledger, std::ios::app) << key << '\n';
}

void ScriptFiles::charge(const std::string& key, std::int64_t size) {
    // A new entry has nothing to subtract, since even its size of 0 would count as one block. A
    // new file of 5000 bytes adds 8192; growing it to 9000 adds 12288 - 8192 = 4096.
    const auto [known, added] = m_sizes.try_emplace(key, 0);
    m_used += blocks_of(size) - (added ? 0 : blocks_of(known->second));
    known->second = size;
}

bool ScriptFiles::refuse() {
    // Logged once until loadLedger() clears the flag. The answer is false in either case, so a
    // caller can return it directly.
    if (!std::exchange(m_refusal_logged, true)) {
        log_error("script: its files may hold %lld MB in %zu files; a write past that fails as on a full disk",
                  static_cast<long long>(m_quota >> 20), m_most_files);
    }
    return false;
}

std::string ScriptFiles::opening(const std::string& path, bool truncating) {
    auto key = keyOf(path);
    if (key.empty()) return key;
    if (!m_sizes.contains(key)) {
        // A file new to the list is measured at its present size, even if it is about to be
        // emptied. With 4096 used of a quota of 8192, one more empty file just fits.
        if (m_sizes.size() >= m_most_files || m_used + blocks_of(size_of(key)) > m_quota) {
            refuse();
            return {};
        }
        // Listed before the file exists; if the open then fails, the next loadLedger() drops the
        // key.
        list(key);
    }
    charge(key, truncating ? 0 : size_of(key));
    return key;
}

bool ScriptFiles::writing(const std::string& key, std::int64_t end, std::int64_t appended) {
    const auto known = m_sizes.find(key);
    if (known == m_sizes.end()) return refuse();
    // A write inside the file does not make it larger: with 5000 bytes known, an end of 4200
    // leaves 5000.
    const auto size = end < 0 ? known->second + appended : std::max(known->second, end);
    // Only a write that needs another block is held against the quota; going from 5000 to 8000
    // bytes stays within 8192.
    if (blocks_of(size) > blocks_of(known->second) && m_used + blocks_of(size) - blocks_of(known->second) > m_quota) {
        return refuse();
    }
    charge(key, size);
    return true;
}

void ScriptFiles::removed(const std::string& path) {
    // The file has gone by now, which keyOf() allows, as it keeps the missing part of a path as
    // text.
    const auto known = m_sizes.find(keyOf(path));
    if (known == m_sizes.end()) return;
    m_used -= blocks_of(known->second);
    m_sizes.erase(known);
}

// The file keeps its bytes under its new name, and the one that it replaced gives its own back.
void ScriptFiles::renamed(const std::string& from, const std::string& to) {
    const auto known = m_sizes.find(keyOf(from));
    if (known == m_sizes.end()) return removed(to);
    // Copied first, because removed() erases the entry that `known` points to. If 5000 bytes
    // replace a file of 10000, m_used falls by the 12288 of the replaced one.
    const auto size = known->second;
    removed(from);
    removed(to);
    const auto new_key = keyOf(to);
    list(new_key);
    charge(new_key, size);
}

bool ScriptFiles::mayRead(const std::string& path) const {
    // Built anew at each call, so a change of the search paths counts at once.
    auto roots = m_readable;
    roots.insert(roots.end(), m_writable.begin(), m_writable.end());
    for (const auto& search_path : FileUtils::instance().getSearchPaths()) {
        const auto plain = plain_form(search_path);
        roots.push_back({plain + '/', real_form(plain) + '/'});
    }
    if (!m_given) roots.push_back(writable_path());
    return reaches(path, {roots, false});
}

bool ScriptFiles::mayWrite(const std::string& path) const {
    if (m_given) return reaches(path, {m_writable, true});
    if (FileUtils::instance().getWritablePath().empty()) return false;
    // Access only refers to its roots; the temporary vector lives until reaches() has returned.
    return reaches(path, {{writable_path()}, true});
}

ScriptFiles::Folder ScriptFiles::writable_path() {
    const auto plain = plain_form(FileUtils::instance().getWritablePath());
    return {plain + '/', real_form(plain) + '/'};
}

bool ScriptFiles::mayLoad(const std::string& name) const {
    if (name.empty()) return true;
    if (!is_plain(name)) return false;
    const auto path = FileUtils::instance().fullPath(name);
    std::error_code missing;
    // A relative result that does exist, counted from the working folder, still has to pass
    // mayRead().
    return (!path.starts_with('/') && !fs::exists(path, missing)) || mayRead(path);
}

bool ScriptFiles::reaches(const std::string& path, Access access) const {
    // Has to look at the text as given, since plain_form() would fold the ".." away.
    if (!is_plain(path)) return false;
    const auto plain = plain_form(path);
    const auto real = plain.empty() ? plain : real_form(plain);
    if (real.empty()) return false;
    if (std::ranges::none_of(access.roots, [&](const Folder& root) { return is_inside(plain, root.plain); })) {
        return false;
    }
    if (access.writing) {
        // Through a link, a write would land outside; and a folder of the rules must stay where it is.
        if (std::ranges::none_of(access.roots, [&](const Folder& root) { return is_inside(real, root.real); })) {
            return false;
        }
        // is_inside() accepts a folder as inside itself, so the roots need this test of their own.
        const auto is_root = [&](const Folder& root) { return plain + '/' == root.plain; };
        if (std::ranges::any_of(m_readable, is_root) || std::ranges::any_of(m_writable, is_root)) return false;
    }
    // Both forms are tried, so a link under another name does not lead to a hidden file.
    return !hides(plain, false, access.roots) && !hides(real, true, access.roots);
}

bool ScriptFiles::hides(const std::string& path, bool real, const std::vector<Folder>& roots) const {
    const auto low = lower(path);
    return std::ranges::any_of(m_hidden, [&](const Folder& hidden) {
        const auto& entry = real ? hidden.real : hidden.plain;
        if (!matches(low, entry)) return false;
        // A folder of the rules that lies deeper than the hidden one, such as a package's own in the packages' folder.
        return std::ranges::none_of(roots, [&](const Folder& root) {
            const auto& folder = real ? root.real : root.plain;
            // With "/data/packages/" hidden and "/data/packages/201/" a root,
            // "/data/packages/201/main.lua" stays in reach while "/data/packages/202/main.lua"
            // does not.
            return is_inside(path, folder) && folder.size() > entry.size() && lower(folder).starts_with(entry);
        });
    });
}

}  // namespace engine
