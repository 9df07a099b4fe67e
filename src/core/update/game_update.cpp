/*
 * Brings installed packages up to date, one request at a time. It fetches the package's manifest,
 * and its signature when an operator key is set, then downloads the archives whose unpacked files
 * differ from the installed ones, and writes the manifest last. Requests wait in m_queue; the one
 * under way lives in m_current, which the downloader's callbacks carry from step to step on the
 * main thread. Only the unpacking runs on a worker, and it works on copies. A request leaves
 * m_current through take_current, which cancels its jobs before the next one starts.
 */
#include "core/update/game_update.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "core/tools/package_key.h"
#include "core/tools/safe_path.h"
#include "core/tools/tools.h"
#include "core/tools/xml.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"

namespace hall {

namespace {

constexpr auto manifest_name = "list.xml";
constexpr int manifest_failed = 1;

// The archive's name less its extension. Nothing when that names no file inside the package.
std::optional<std::string> installed_name(const std::string& archive_name) {
    if (!is_safe_archive_name(archive_name)) return {};
    const auto name = archive_name.substr(0, archive_name.size() - archive_extension_length);
    // An extension straight after a slash would leave a path that names a folder, not a file.
    if (name.ends_with('/')) return {};
    return name;
}

constexpr std::size_t sha256_digits = 64;

// A missing file does not match, so it gets downloaded. The cheaper tests come first: SHA-256 is
// computed only when one is wanted and the MD5 agrees.
bool has_digest(const std::string& path, const unpacked_digests& wanted) {
    return class_tools::file_exist(path) && class_tools::file_md5(path) == wanted.md5 &&
           (wanted.sha256.empty() || file_sha256(path) == wanted.sha256);
}

// A manifest lists some thousands of files; a larger one is not read into memory at all.
bool is_readable_manifest(const std::string& path) {
    constexpr std::uintmax_t largest_manifest = 16 << 20;
    std::error_code unreadable;
    // On an error file_size answers the largest value, so the error is tested as well. Such a file
    // passes here; if reading it fails too, the manifest is empty text, which parse_xml refuses.
    if (std::filesystem::file_size(path, unreadable) <= largest_manifest || unreadable) return true;
    log_info("package manifest refused: more than %ju bytes", largest_manifest);
    return false;
}

// An archive larger than its manifest says is not the one that was published, and is not unpacked.
bool is_as_listed(const struct_download_unit& archive, std::int64_t listed_size) {
    std::error_code unreadable;
    const auto size = std::filesystem::file_size(archive.local_path, unreadable);
    // A listed size of 0 or less sets no limit. With 1000 listed, 1000 bytes pass and 1001 do not;
    // a smaller archive passes too and is left to the digests. Unlike for the manifest, an
    // unreadable size is refused.
    if (listed_size <= 0 || (!unreadable && size <= static_cast<std::uintmax_t>(listed_size))) return true;
    log_info("package archive %s refused: larger than the %lld bytes that its manifest says", archive.name.c_str(),
             static_cast<long long>(listed_size));
    return false;
}

// The digests of an unpacked file, taken while it is written.
class digests_of_unpacked {
public:
    // m_sha256 stays null unless asked for, and add() then skips it.
    explicit digests_of_unpacked(bool with_sha256) {
        EVP_DigestInit_ex(m_md5.get(), EVP_md5(), nullptr);
        if (with_sha256) m_sha256.reset(EVP_MD_CTX_new());
        if (m_sha256) EVP_DigestInit_ex(m_sha256.get(), EVP_sha256(), nullptr);
    }

    void add(std::string_view bytes) {
        EVP_DigestUpdate(m_md5.get(), bytes.data(), bytes.size());
        if (m_sha256) EVP_DigestUpdate(m_sha256.get(), bytes.data(), bytes.size());
    }

    // Finishing a digest closes it, so this can be asked once, after the last add(). If a SHA-256
    // is wanted but was not requested in the constructor, finish() gives an empty text and the
    // answer is false.
    bool are(const unpacked_digests& wanted) {
        return finish(m_md5.get()) == wanted.md5 && (wanted.sha256.empty() || finish(m_sha256.get()) == wanted.sha256);
    }

private:
    using context = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;

    static std::string finish(EVP_MD_CTX* digest) {
        unsigned char bytes[EVP_MAX_MD_SIZE];
        unsigned size = 0;
        if (!digest || EVP_DigestFinal_ex(digest, bytes, &size) != 1) return {};
        return class_tools::hex_encode({reinterpret_cast<const char*>(bytes), size});
    }

    context m_md5{EVP_MD_CTX_new(), EVP_MD_CTX_free}, m_sha256{nullptr, EVP_MD_CTX_free};
};

// On a worker. Nothing takes the installed file's place once the request is abandoned.
bool install(const struct_download_unit& archive, const unpacked_digests& unpacked, std::int64_t listed_size,
             const std::atomic<bool>& abandoned) {
    if (!is_as_listed(archive, listed_size)) return false;
    class_tools::create_directory(class_tools::get_file_directory(archive.extra_path));
    int error = 0;
    digests_of_unpacked digests(!unpacked.sha256.empty());
    // Relies on being called once, after the last unpacked byte has gone to digests.add. The
    // abandoned flag comes first, so a stopped request ends without an error in the log.
    const auto accept = [&](const std::string&) {
        if (abandoned) return false;
        if (digests.are(unpacked)) return true;
        log_error("%s is not the file that its manifest lists", archive.name.c_str());
        return false;
    };
    return FileUtils::unCompressZip(archive.local_path.c_str(), archive.extra_path.c_str(), error, accept,
                                    [&](std::string_view bytes) { digests.add(bytes); });
}

// A version as a signed manifest must give it: plain decimal digits.
std::optional<int> version_number(const std::string& text) {
    // Nine digits reach 999999999, which fits an int, so stoi cannot throw; ten digits could go
    // past 2147483647.
    constexpr std::size_t most_digits = 9;
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || text.size() > most_digits || !std::ranges::all_of(text, is_digit)) return {};
    return std::stoi(text);
}

// 0 when no manifest is installed or it cannot be parsed, so a first install accepts any signed
// version.
int installed_version(const std::string& install_folder) {
    const auto installed = read_xml_file(install_folder + manifest_name);
    return installed ? class_tools::to_int(installed->attribute("version")) : 0;
}

// The sums are 64-bit but progress takes ints: 3000000000 becomes 2147483647, and a negative sum
// becomes 0.
int narrowed(std::int64_t bytes) { return static_cast<int>(std::clamp<std::int64_t>(bytes, 0, INT_MAX)); }

}  // namespace

class_game_update* get_share_game_update() { return &shared<class_game_update>(); }

class_game_update::class_game_update() : m_downloader(*get_share_game_download()) {}

class_game_update::~class_game_update() {
    // A released target may call back, so the lists are emptied before anything is let go.
    const auto queue = std::exchange(m_queue, {});
    // The request is dropped without a call to its done. The old queue is released after this,
    // when the function ends, so a target that calls back finds both the queue and m_current
    // empty.
    if (m_current) take_current();
}

// done is never called from inside this call: start_next at most queues a download, whose
// callbacks come from the downloader's update(). The caller therefore has the id first.
int class_game_update::download_game(int package, const done_callback& done, const progress_callback& progress) {
    const int id = ++m_last_request_id;
    m_queue.push_back({id, package, done.retained(), progress.retained()});
    start_next();
    return id;
}

// True only for a request that was still waiting. A running one is stopped as well but answers
// false, as an unknown id does. Neither gets a call to done.
bool class_game_update::stop_download(int request_id) {
    if (is_current(request_id)) {
        const auto stopped = take_current();
        m_downloader.discard_folder(stopped.folders.download);
        start_next();
        return false;
    }
    const auto queued = std::ranges::find(m_queue, request_id, &request::id);
    if (queued == m_queue.end()) return false;
    // Moved out before the erase, so its targets are released at the end of the function. A
    // release may call back and change m_queue, which would make the iterator invalid.
    const auto dropped = std::move(*queued);
    m_queue.erase(queued);
    return true;
}

void class_game_update::start_next() {
    if (m_current || m_queue.empty()) return;
    const auto* store = get_share_global_data();
    const int package = m_queue.front().package;
    // File names are appended to these without a separator, so each must end in a slash. They are
    // looked up when the request starts, not when it is queued.
    const place folders{store->get_game_download_url(package), store->get_game_download_path(package),
                        store->get_game_install_path(package)};
    m_current = running_request{std::move(m_queue.front()), folders};
    m_queue.pop_front();
    // The id is kept so that take_current can cancel the job.
    m_current->manifest_job = m_downloader.download_to_file(
        {.name = "list", .url = folders.url + manifest_name, .local_path = folders.download + manifest_name},
        {this, &class_game_update::on_list_update_return});
}

void class_game_update::on_list_update_return(int code, const struct_download_unit& unit) {
    if (code != download_code::ok) return finish(code);
    if (!is_readable_manifest(unit.local_path)) return finish(manifest_failed);
    // The text is kept as downloaded: the same bytes are verified, parsed and at last written by
    // commit, whatever happens to the file meanwhile.
    m_current->manifest = read_whole_file(unit.local_path).value_or("");
    m_current->manifest_unit = unit;
    if (get_operator_settings().package_key.empty()) return install_from_manifest();

    // The signature comes from the same server: only the operator's key makes the manifest the operator's.
    const auto signature_name = std::string(manifest_name) + std::string(signature_extension);
    const auto& folders = m_current->folders;
    // Takes over manifest_job, as the manifest's own job has already been reported.
    m_current->manifest_job = m_downloader.download_to_file(
        {.name = signature_name, .url = folders.url + signature_name, .local_path = folders.download + signature_name},
        {this, &class_game_update::on_signature_return});
}

// A signature that does not hold is refused as an unreadable manifest is: nothing installed changes.
void class_game_update::on_signature_return(int code, const struct_download_unit& unit) {
    // The transfer library's code for an answer that refused the file: the server has no signature to give.
    constexpr int refused_by_server = 22;
    if (code == refused_by_server) {
        log_error("package %d: its manifest is not signed with the operator's key: the server has no %s",
                  m_current->package, unit.name.c_str());
    }
    // Code 22 only adds the log line above and ends here like any other failure, so a missing
    // signature never leads to an unsigned install.
    if (code != download_code::ok) return finish(code);
    const package_key key(get_operator_settings().package_key);
    if (!key.verify(m_current->manifest, read_signature(unit.local_path))) {
        log_error("package %d: its manifest is not signed with the operator's key", m_current->package);
        return finish(manifest_failed);
    }
    // Must be set before the next call, which reads it to decide whether package, version and
    // SHA-256 are checked.
    m_current->signed_manifest = true;
    install_from_manifest();
}

void class_game_update::install_from_manifest() {
    // parse_xml takes its text by value, and rapidxml writes into the text it parses. The copy
    // leaves m_current->manifest intact for commit.
    const auto root = parse_xml(m_current->manifest);
    if (!root || (m_current->signed_manifest && !is_the_one_asked_for(*root))) return finish(manifest_failed);

    // The jobs start during this walk, but their callbacks wait for update(), so the list and the
    // total are complete before the first one arrives.
    m_current->total_bytes = make_download_list(*root, m_current->folders);
    if (!m_current->archives.empty()) return;

    // Nothing is left to wait for, so the request ends here. The id is copied because the progress
    // callback may stop the request; m_current could then be empty or hold another one, which must
    // not be finished with this result.
    const int id = m_current->id, result = commit();
    const auto& manifest = m_current->manifest_unit;
    if (result == 0) m_current->progress(manifest.downloaded_bytes, manifest.total_bytes);
    if (is_current(id)) finish(result);
}

// The key signs every package, so a signature alone would let another package's manifest, or an older one of this
// package, stand in for the one asked for: the signed text names both.
bool class_game_update::is_the_one_asked_for(const xml_element& manifest) const {
    const int package = m_current->package;
    if (manifest.attribute("package") != std::to_string(package)) {
        log_error("package %d: its signed manifest is for another package", package);
        return false;
    }
    const auto version = version_number(manifest.attribute("version"));
    const int installed = installed_version(m_current->folders.install);
    // An equal version passes, so damaged files of the installed version can be fetched again:
    // with 12 installed, 11 is refused while 12 and 13 are accepted.
    if (!version || *version < installed) {
        log_error("package %d: its signed manifest is older than the installed version %d, or has none", package,
                  installed);
        return false;
    }
    return true;
}

// Starts the needed downloads while it walks the folders, and sums the listed sizes of those
// alone. The recursion is bounded because parse_xml refuses more than 64 levels.
std::int64_t class_game_update::make_download_list(const xml_element& node, const place& folders) {
    std::int64_t total = 0;
    for (const auto& child : node.children) {
        if (child.name == "file") total += fetch_if_changed(child, folders);
        if (child.name != "dir") continue;
        const auto name = child.attribute("name");
        if (name.empty() || is_safe_path(name)) {
            total += make_download_list(child, folders.below(name + "/"));
        } else {
            // The whole subtree is skipped and counts as one failure, which is enough to keep
            // commit from writing the manifest.
            ++m_current->failed_files;
        }
    }
    return total;
}

// Answers the bytes to add to the total: 0 for a file that is unchanged or refused. A refused file
// does not stop the others, but its count in failed_files stops the commit.
int class_game_update::fetch_if_changed(const xml_element& file, const place& folders) {
    const auto name = file.attribute("name");
    const unpacked_digests unpacked{file.attribute("src_md5"),
                                    m_current->signed_manifest ? file.attribute("src_sha256") : ""};
    const auto target = installed_name(name);
    // MD5 alone would let a file be swapped for another of the same digest.
    const bool unchecked = m_current->signed_manifest && unpacked.sha256.size() != sha256_digits;
    if (!target || unchecked) {
        if (unchecked) log_error("package %d: its manifest gives %s no SHA-256", m_current->package, name.c_str());
        ++m_current->failed_files;
        return 0;
    }
    if (has_digest(folders.install + *target, unpacked)) return 0;
    // The last path travels in extra_path, from which install() learns where the unpacked file
    // belongs.
    const int job = m_downloader.download_to_file(
        {name, folders.url + name, folders.download + name, folders.install + *target},
        {this, &class_game_update::on_file_update_return}, {this, &class_game_update::on_file_update_progress});
    const int size = class_tools::to_int(file.attribute("size"));
    // Keyed by the job's id, under which the progress and end callbacks find the entry again.
    m_current->archives[job] = {unpacked, size};
    return size;
}

void class_game_update::on_file_update_progress(int, const struct_download_unit& unit) {
    // The downloader reports each file's bytes so far, so only the growth is added: reports of 300
    // and then 500 add 300 and 200.
    auto& counted = m_current->archives.at(unit.id).fetched_bytes;
    m_current->fetched_bytes += unit.downloaded_bytes - std::exchange(counted, unit.downloaded_bytes);
    // Comes last because the callback may stop the request, after which m_current is no longer
    // this one.
    m_current->progress(narrowed(m_current->fetched_bytes), narrowed(m_current->total_bytes));
}

// Unpacking would hold up frames here, so a worker does it; the archive stays awaited until then.
void class_game_update::on_file_update_return(int code, const struct_download_unit& unit) {
    if (code != download_code::ok) return on_file_unpacked(m_current->id, unit.id, false);
    const int request_id = m_current->id, job = unit.id;
    const auto& archive = m_current->archives.at(job);
    // The worker gets copies and never reads m_current, which may belong to another request by
    // then. The copied pointer leads to the flag that take_current sets.
    auto unpack = [unit, digests = archive.unpacked, size = archive.size, abandoned = m_current->abandoned] {
        // Here 1 means success and 0 failure, the reverse of the download codes.
        return static_cast<int>(install(unit, digests, size, *abandoned));
    };
    // Background work cannot be cancelled by id, so its answer may come after the request has
    // ended. The request's id goes along for that case.
    m_downloader.run_in_background(std::move(unpack), {this, [this, request_id, job](int unpacked) {
                                                           on_file_unpacked(request_id, job, unpacked != 0);
                                                       }});
}

void class_game_update::on_file_unpacked(int request_id, int job, bool unpacked) {
    // A late answer for a request that was stopped is dropped, so it cannot count against the next
    // one.
    if (!is_current(request_id)) return;
    m_current->archives.erase(job);
    if (!unpacked) ++m_current->failed_files;
    // All archives were entered before the first callback, so an empty map means that the last one
    // has been dealt with.
    if (m_current->archives.empty()) finish(commit());
}

// The installed manifest marks the installed version, so it is written only when every file is in place.
int class_game_update::commit() const {
    // The answer is the number of failed files. The old manifest stays, and the next run fetches
    // only the files whose digests still differ.
    if (m_current->failed_files > 0) return m_current->failed_files;
    return write_whole_file(m_current->folders.install + manifest_name, m_current->manifest) ? 0 : manifest_failed;
}

void class_game_update::finish(int code) {
    // Taken out before done is called, so a callback that asks for another package finds the
    // updater idle and its request starts at once; start_next below then does nothing.
    const auto finished = take_current();
    // Must come before done: the callback may request the same package again, and its new
    // downloads go into the same folder.
    m_downloader.discard_folder(finished.folders.download);
    finished.done(code);
    start_next();
}

// Leaves the updater idle, with none of the request's downloads left to report.
class_game_update::running_request class_game_update::take_current() {
    // Needs a running request, as the optional is read without a test.
    auto taken = *std::exchange(m_current, std::nullopt);
    *taken.abandoned = true;
    m_downloader.stop_download(taken.manifest_job);
    // An archive that is already being unpacked is no longer a job of the downloader, so this call
    // does nothing for it; the abandoned flag covers that case.
    for (const auto& [job, archive] : taken.archives) m_downloader.stop_download(job);
    return taken;
}

}  // namespace hall
