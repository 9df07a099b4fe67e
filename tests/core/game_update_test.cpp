/*
 * Takes the package updater through whole updates: a manifest is fetched, its entries are compared
 * with the installed files, the archives that differ are downloaded and unpacked, and the version
 * moves on once nothing has failed. The Update tests serve packages from a server of their own,
 * while the SandboxUpdate tests work with signed manifests. A test starts a request, pumps until
 * the callback has stored its code, and then looks at the files on disk, often by comparing the
 * whole tree before and after. The last tests call the signature reader and the unpacker directly.
 */
#include "core/update/game_update.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "core/tools/package_key.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "support/package_server.h"
#include "support/sandbox_fixture.h"
#include "support/small_disk.h"
#include "support/store_fixture.h"
#include "support/zip.h"

using namespace hall;
using sandbox::Fault;
using test::file_element;
using test::pump_downloads_until;
using testing::ElementsAre;
using testing::Pair;
namespace fs = std::filesystem;

namespace {

// Paths further down spell these ids out, such as "/games/7/list.xml" and "../8/a.lua.zip", so a
// new number here needs the same change there.
constexpr int game = 7, other_game = 8;
// libcurl's CURLE_HTTP_RETURNED_ERROR. The updater hands it on as the result when the manifest or
// its signature is answered with an HTTP error; other failures are reported as a count of failed
// files.
constexpr int curl_http_error = 22;

using Files = std::map<std::string, std::string>;

// Maps each regular file's path, relative to the folder, to its whole content. Folders are not
// recorded, so two trees that differ by an empty folder compare equal. The folder must exist,
// since the iterator throws otherwise.
Files files_below(const std::string& folder) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = test::read_file(entry.path());
    }
    return files;
}

// The archive with the same wrong value in both copies of one of its entry's fields.
std::string with_wrong_field(std::string archive, int local_offset) {
    // The offset counts from the start of the archive, where the local header of the first entry
    // lies.
    ++archive[local_offset];
    // The central directory record, found by its "PK\1\2" mark, has a two-byte field more before
    // the shared ones, so each lies two bytes further on: the checksum at 14 is found at 16 there,
    // the unpacked size at 22 is found at 24. Changing both copies keeps them in agreement, so the
    // mismatch shows only against the data.
    ++archive[archive.find("PK\1\2") + local_offset + 2];
    return archive;
}
// Offsets within a zip local file header, of the CRC-32 and of the uncompressed size.
constexpr int checksum_field = 14, unpacked_size_field = 22;

// The archive with both copies of one of its entry's 32-bit fields set to `value`.
std::string with_field(std::string archive, int local_offset, std::uint32_t value) {
    for (const auto at : {static_cast<std::size_t>(local_offset), archive.find("PK\1\2") + local_offset + 2}) {
        // Zip fields are little-endian: 1000, which is 0x3E8, is written as the bytes E8 03 00 00.
        for (int byte = 0; byte < 4; ++byte) archive[at + byte] = static_cast<char>(value >> (8 * byte));
    }
    return archive;
}

using test::SmallDisk;

// Keeps the results of all requests in one list, in the order they finish, so a test can check
// which packages reported, in what order, and which stayed silent.
class Update : public test::StoreFixture {
protected:
    // Returns the updater's request id, which stop_download takes. The callback stores the package
    // next to the code, because several requests may be open at once.
    int start(int package, const class_game_update::progress_callback& progress = {}) {
        const auto done = [this, package](int code) { results.emplace_back(package, code); };
        return get_share_game_update()->download_game(package, done, progress);
    }

    bool wait_for_results(std::size_t count) {
        // Compares with >= so that the wait also ends when one pump brings in several results
        // together.
        return pump_downloads_until([&] { return results.size() >= count; });
    }

    // Runs one update of the main package to its end, including the clean-up after it. It clears
    // earlier results first, so the entry read at the end belongs to this request; other requests
    // should not be pending when it is called.
    int update(const class_game_update::progress_callback& progress = {}) {
        results.clear();
        start(game, progress);
        EXPECT_TRUE(wait_for_results(1));
        // The download folder leaves its place at once, and a worker deletes it.
        EXPECT_FALSE(fs::exists(store().get_game_download_path(game)));
        const auto discarded = [] {
            const fs::path temp = class_tools::get_cache_path() + "temp/";
            // The temporary folder may not have been made yet, and iterating over a missing folder
            // throws, so its existence is checked first.
            return fs::exists(temp) && std::ranges::any_of(fs::directory_iterator(temp), [](const auto& entry) {
                       return entry.path().filename().string().starts_with("discarded-");
                   });
        };
        // Waits for the worker, so that its deleting does not overlap with the next step of a
        // test.
        EXPECT_TRUE(pump_downloads_until([&] { return !discarded(); }));
        // at() throws when no result came, where an unchecked index would read past the end of an
        // empty list.
        return results.at(0).second;
    }

    // Joins the texts as they are, so installed("") is the install folder itself.
    std::string installed(const std::string& path) { return store().get_game_install_path(game) + path; }

    // Leaves version 1 installed with a.lua and b.lua, the starting point of most tests here. A
    // failed ASSERT returns from this helper only, not from the test that called it.
    void install_first_version() {
        server.put_manifest(game, 1, server.put_file(game, "a.lua", "old a") + server.put_file(game, "b.lua", "old b"));
        ASSERT_EQ(update(), 0);
        // Empties the server's request log, so that later checks see only the requests made after
        // this point.
        server.take_requests();
    }

    test::PackageServer server;
    std::vector<std::pair<int, int>> results;
};

TEST_F(Update, FetchesOnlyWhatDiffersAndCommitsTheManifest) {
    install_first_version();
    // The <note/> element is neither a file nor a folder and must be passed over without counting
    // as a failure. The folder name holds a space and a character outside ASCII, while the server
    // is given the percent-encoded path, so the file arrives only if the updater encodes the name
    // in its request.
    const auto nested = R"(<note/><dir name="牌 1"><dir name="x">)" +
                        server.put_file(game, "%E7%89%8C%201/x/c.png", "c") + "</dir></dir>";
    // The entry for a.lua carries the digest of the content already installed, so it is not
    // downloaded, and its size of 999 must not show up in the progress total.
    const auto elements = file_element("a.lua.zip", "old a", 999) + server.put_file(game, "b.lua", "new b") + nested;
    server.put_manifest(game, 2, elements);
    std::vector<std::pair<int, int>> progress;
    const auto note = [&](int fetched, int total) { progress.emplace_back(fetched, total); };

    EXPECT_EQ(update(note), 0);
    // The manifest, b.lua and c.png; nothing for a.lua.
    EXPECT_EQ(server.take_requests().size(), 3u);
    EXPECT_EQ(test::read_file(installed("b.lua")), "new b");
    EXPECT_EQ(test::read_file(installed("牌 1/x/c.png")), "c");
    EXPECT_EQ(store().get_local_game_version(game), 2);
    // Progress counts bytes of the archives as downloaded, not of the unpacked files.
    const int total = test::zip_of("b.lua", "new b").size() + test::zip_of("c.png", "c").size();
    ASSERT_GE(progress.size(), 2u);
    // Pairs compare by their first member, so a sorted list means the fetched count never went
    // back.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_THAT(progress.back(), Pair(total, total));

    progress.clear();
    // Same entries under a new version: every digest already matches, so the manifest is the only
    // request, yet the version still has to move to 3.
    server.put_manifest(game, 3, elements);
    EXPECT_EQ(update(note), 0);
    EXPECT_THAT(server.take_requests(), ElementsAre("/games/7/list.xml"));
    EXPECT_EQ(store().get_local_game_version(game), 3);
    const int manifest_size = fs::file_size(installed("list.xml"));
    // With no archive to fetch, progress is reported once, with the manifest's own size as both
    // numbers.
    EXPECT_THAT(progress, ElementsAre(Pair(manifest_size, manifest_size)));
}

TEST_F(Update, ABadEntryIsOneFailedFileAndChangesNothing) {
    install_first_version();
    const auto before = files_below(folder.path());
    const auto archive = test::zip_of("a.lua", "new a");
    const auto listed = [](const std::string& name) { return file_element(name, "new a"); };
    // The server does hold archives under these odd paths. A request for one would succeed, so the
    // failure has to come from the entry being refused.
    for (const auto* path : {"../a.lua.zip", "/a.lua.zip", "x\\a.lua.zip", ".zip", "x/.zip"})
        server.put(game, path, archive);
    server.put(other_game, "a.lua.zip", archive);
    // Each case pairs a manifest element with the bytes served as a.lua.zip. The first rows use
    // names that leave the package folder or have nothing before ".zip", then come entries without
    // a usable name or digest, and the last three serve other content, no archive at all, or an
    // archive one byte longer than listed.
    const std::pair<std::string, std::string> cases[] = {
        {listed("../8/a.lua.zip"), archive},
        {listed("/a.lua.zip"), archive},
        {listed("x\\a.lua.zip"), archive},
        {listed(".zip"), archive},
        {listed("x/.zip"), archive},
        {"<file/>", archive},
        {R"(<dir name="../8">)" + listed("a.lua.zip") + "</dir>", archive},
        {R"(<file name="a.lua.zip"/>)", archive},
        {R"(<file name="absent.zip" src_md5="null"/>)", archive},
        {listed("a.lua.zip"), test::zip_of("a.lua", "forged")},
        {listed("a.lua.zip"), "no archive"},
        {file_element("a.lua.zip", "new a", archive.size() - 1), archive},
    };
    for (const auto& [element, bytes] : cases) {
        server.put(game, "a.lua.zip", bytes);
        server.put_manifest(game, 2, element);
        // The result is the number of failed files, here the single listed entry. Since the tree
        // must stay as it was, each round starts from the same installed version 1.
        EXPECT_EQ(update(), 1) << element;
        EXPECT_EQ(files_below(folder.path()), before) << element;
    }
}

TEST_F(Update, GoodFilesStayAndTheNextUpdateFetchesOnlyTheRest) {
    install_first_version();
    // put_file both serves and lists a.lua, while file_element only lists c.lua.zip, so that
    // download is answered with an error and counts as the one failure.
    server.put_manifest(game, 2, server.put_file(game, "a.lua", "new a") + file_element("c.lua.zip", "c"));
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(test::read_file(installed("a.lua")), "new a");
    // The manifest is not committed after a failure, so the old version number stays and a later
    // update looks at the entries again.
    EXPECT_EQ(store().get_local_game_version(game), 1);

    server.put_file(game, "c.lua", "c");
    server.take_requests();
    EXPECT_EQ(update(), 0);
    // a.lua now matches its digest from the attempt before, which leaves only c.lua.zip to
    // download.
    EXPECT_THAT(server.take_requests(), ElementsAre("/games/7/list.xml", "/games/7/c.lua.zip"));
}

TEST_F(Update, AManifestThatCannotBeFetchedReadOrCommittedFails) {
    // No manifest has been published yet, so the HTTP error itself is the result.
    EXPECT_EQ(update(), curl_http_error);
    // One text breaks off in the middle of an element, the other is well formed as far as it goes
    // but has no root to read entries from.
    for (const auto* text : {"<list><file", "<!-- no root -->"}) {
        server.put(game, "list.xml", text);
        EXPECT_EQ(update(), 1) << text;
    }
    EXPECT_FALSE(fs::exists(installed("")));

    // A folder in the manifest's place keeps it from being written, although the file beside it
    // can be installed.
    fs::create_directories(installed("list.xml"));
    server.put_manifest(game, 1, server.put_file(game, "a.lua", "a"));
    EXPECT_EQ(update(), 1);
    // a.lua is in place after the first attempt, so this run goes straight to the commit, whose
    // failure must be reported there too.
    EXPECT_EQ(update(), 1) << "with nothing left to fetch";
}

TEST_F(Update, RequestsRunInOrderAndCancellingMovesOn) {
    // The first request hangs on its manifest, which keeps the later ones waiting in the queue
    // behind it.
    server.stall(game, "list.xml");
    server.put_manifest(other_game, 1, "");
    auto& updater = *get_share_game_update();
    const int stuck = start(game), dropped = start(9);
    start(other_game);
    start(10);
    // Ids count up from 10001, which leaves 0 free as an id that no request here has.
    EXPECT_EQ(stuck, 10001);
    EXPECT_EQ(dropped, 10002);
    // Waits until the server has seen a request, so that the first one is known to be under way
    // before it is stopped.
    ASSERT_TRUE(pump_downloads_until([&] { return !server.take_requests().empty(); }));

    // stop_download returns true only for the request still waiting in the queue. An unknown id
    // gives false, and so does the running request, though that one is cancelled all the same, as
    // the queue moving on shows.
    EXPECT_FALSE(updater.stop_download(0));
    EXPECT_TRUE(updater.stop_download(dropped));
    EXPECT_FALSE(updater.stop_download(stuck));
    ASSERT_TRUE(wait_for_results(2));
    // Neither stopped request reports anything. Package 10 has no manifest on the server, hence
    // its HTTP error.
    EXPECT_THAT(results, ElementsAre(Pair(other_game, 0), Pair(10, curl_http_error)));
}

TEST_F(Update, CancellingFromTheProgressCallLeavesTheUpdaterIdle) {
    server.stall(game, "slow.lua.zip");
    // The two rounds reach the progress call by different ways: first with a file that arrives
    // while the next one stalls, then with an empty manifest, where the manifest's own size is
    // reported.
    for (const auto& elements :
         {server.put_file(game, "a.lua", "a") + file_element("slow.lua.zip", ""), std::string()}) {
        server.put_manifest(game, 1, elements);
        const WeakRef<Ref> target = construct<Ref>();
        // Declared before the call because the lambda refers to it; it has its value by the time
        // pumping brings the first progress call.
        int request = 0;
        request = start(game, {target.get(), [&] { get_share_game_update()->stop_download(request); }});
        // Lets go of what the pool holds, so that the weak reference can turn null. The wait below
        // looks for that instead of a result, since a stopped request gives none.
        Ref::drainAutoreleasePool();
        ASSERT_TRUE(pump_downloads_until([&] { return !target; }));
        EXPECT_THAT(results, ElementsAre());
        EXPECT_FALSE(fs::exists(installed("a.lua")));
    }
    // A full update still works afterwards, so the stopped requests did not leave the queue
    // blocked.
    install_first_version();
}

// The archive is unpacked after its download has been reported, so the request can still be stopped then.
TEST_F(Update, StoppingWhileAnArchiveUnpacksReportsNothingAndLeavesAWholeFile) {
    install_first_version();
    // 16 MiB of content keeps the unpacking busy long enough for the stop to fall into it.
    const std::string large(16 << 20, 'n');
    server.put_manifest(game, 2, server.put_file(game, "a.lua", large));
    server.put_manifest(other_game, 1, "");
    results.clear();
    const int request = start(game);
    start(other_game);
    const auto archive = store().get_game_download_path(game) + "a.lua.zip";
    // The archive showing up in the download folder is the sign that the transfer has got as far
    // as this file.
    ASSERT_TRUE(pump_downloads_until([&] { return fs::exists(archive); }));

    // False because the request is running and no longer waiting, not because the stop had no
    // effect.
    EXPECT_FALSE(get_share_game_update()->stop_download(request));
    ASSERT_TRUE(wait_for_results(1));
    EXPECT_THAT(results, ElementsAre(Pair(other_game, 0)));
    const auto kept = test::read_file(installed("a.lua"));
    // The stop may land before or after the new file takes the old one's place, so both contents
    // are accepted; a partly written file would equal neither.
    EXPECT_TRUE(kept == "old a" || kept == large);
    // Even if the new a.lua got in, the stopped request must not commit its manifest.
    EXPECT_EQ(store().get_local_game_version(game), 1);
}

TEST_F(Update, ATargetMayCancelFromItsDestructorAtShutdown) {
    struct Panel : Ref {
        // Runs while the shared objects are being taken down, so asking for the updater and
        // stopping a request must still work at that moment.
        ~Panel() override { get_share_game_update()->stop_download(request); }
        int request = 0;
    };
    std::vector<WeakRef<Panel>> panels;
    // Three requests, so that the shutdown meets one at the head of the queue and others behind
    // it.
    for (int i = 0; i < 3; ++i) {
        auto* panel = panels.emplace_back(construct<Panel>()).get();
        // The callback fails the test if it is called at all: shutting down must drop requests
        // silently.
        panel->request = get_share_game_update()->download_game(game, {panel, [] { ADD_FAILURE(); }});
    }
    destroy_shared_objects();
    // A null weak reference shows that the panel was really destroyed and its destructor has run.
    for (const auto& panel : panels) EXPECT_FALSE(panel);
}

using SandboxUpdate = test::SandboxFixture;

TEST_F(SandboxUpdate, ThreeBadFilesAreCountedAndLeaveEverythingAsItWas) {
    const auto update = [] {
        // Stays empty until the callback runs, which tells a result of 0 from no result yet.
        std::optional<int> result;
        get_share_game_update()->download_game(game, [&](int code) { result = code; });
        EXPECT_TRUE(pump_downloads_until([&] { return result.has_value(); }));
        return result;
    };
    auto& packages = sandbox.packages();
    const auto publish = [&](int version) {
        // The version number is the content of both files, so each new version changes both and
        // makes both be fetched again.
        for (const auto* name : {"main.lua", "图/牌 1.png"}) packages.put(game, name, std::to_string(version));
        packages.set_version(game, version);
    };
    // Points the store's download address at the sandbox, which the updater needs before its first
    // request.
    store().url_table = {{url_id::game_download, "download", sandbox.url(url_id::game_download)}};
    publish(1);
    ASSERT_EQ(update(), 0);
    const auto before = files_below(sandbox.data());

    publish(2);
    packages.spoil(game, "main.lua", sandbox::Spoil::wrong_digest);
    packages.spoil(game, "图/牌 1.png", sandbox::Spoil::missing);
    packages.put(game, "../outside.lua", "evil");
    // One failure each for the wrong digest, the missing archive and the path that leaves the
    // package folder. One bad file does not end the run before the others are tried.
    EXPECT_EQ(update(), 3);
    // The refused download is deleted from the temporary folder on a worker.
    EXPECT_TRUE(pump_downloads_until([&] { return files_below(sandbox.data()) == before; }));
    EXPECT_EQ(store().get_local_game_version(game), 1);

    packages.remove(game, "../outside.lua");
    // Publishing again replaces the two spoiled files, so the same version can now be installed in
    // full.
    publish(2);
    EXPECT_EQ(update(), 0);
    EXPECT_EQ(test::read_file(store().get_game_install_path(game) + "图/牌 1.png"), "2");
    EXPECT_EQ(store().get_local_game_version(game), 2);
}

// An attacker who holds the download server can serve any manifest and any archive, but cannot sign them.
TEST_F(SandboxUpdate, OnlyWhatTheOperatorsKeySignedIsInstalled) {
    const auto update = [] {
        std::optional<int> result;
        get_share_game_update()->download_game(game, [&](int code) { result = code; });
        EXPECT_TRUE(pump_downloads_until([&] { return result.has_value(); }));
        return result;
    };
    auto& packages = sandbox.packages();
    const auto publish = [&](int version) {
        for (const auto* name : {"main.lua", "图/牌 1.png"}) packages.put(game, name, std::to_string(version));
        packages.set_version(game, version);
    };
    store().url_table = {{url_id::game_download, "download", sandbox.url(url_id::game_download)}};
    publish(1);
    ASSERT_EQ(update(), 0);
    const auto before = files_below(sandbox.data());

    const std::string folder = "/download/games/" + std::to_string(game) + "/";
    // Removes the SHA-256 attributes and signs the shortened text with the sandbox's own key. The
    // signature is therefore valid, and the refusal has to come from each entry lacking its
    // digest.
    const auto signed_without_sha256 = [&] {
        const auto manifest = std::regex_replace(*packages.manifest(game), std::regex(" src_sha256=\"[^\"]*\""), "");
        // The newest fault wins, and the manifest's path begins its signature's.
        sandbox.faults().add(folder + "list.xml", Fault::reply(200, manifest));
        sandbox.faults().add(folder + "list.xml.sig", Fault::reply(200, sandbox.signer().sign(manifest)));
    };
    // The expected codes tell the stages apart: 1 when the signature does not hold or a single
    // file is bad, the HTTP error when the signature cannot be fetched, and 2 when the manifest is
    // accepted but both its files are refused.
    const struct {
        const char* what;
        std::function<void()> spoil;
        int result;
    } attacks[] = {
        {"signed with another key", [&] { packages.spoil(game, "list.xml", sandbox::Spoil::foreign_signature); }, 1},
        {"unsigned", [&] { sandbox.faults().add(folder + "list.xml.sig", Fault::reply(404)); }, curl_http_error},
        {"a file and its digests changed", [&] { packages.spoil(game, "main.lua", sandbox::Spoil::tampered); }, 1},
        {"signed, but without the digests that bind the files to it", signed_without_sha256, 2},
        {"a signature file that goes on past the true signature",
         [&] {
             // The true signature followed by 1 MiB of zero bytes. Reading just the leading part
             // would accept it, so the length of the file has to count as well.
             const auto padded = *packages.manifest_signature(game) + std::string(1 << 20, '\0');
             sandbox.faults().add(folder + "list.xml.sig", Fault::reply(200, padded));
         },
         1},
    };
    for (const auto& attack : attacks) {
        SCOPED_TRACE(attack.what);
        publish(2);
        attack.spoil();
        EXPECT_EQ(update(), attack.result);
        EXPECT_TRUE(files_below(sandbox.data()) == before);
        EXPECT_EQ(store().get_local_game_version(game), 1);
        // Puts the served package back in order, back to version 1, so that no round carries over
        // the spoiling of the one before.
        sandbox.faults().clear();
        packages.mend(game, "list.xml");
        publish(1);
    }
    publish(2);
    // The same version installs once it is served as signed, so the refused rounds left nothing
    // behind that blocks it.
    EXPECT_EQ(update(), 0);
    EXPECT_EQ(store().get_local_game_version(game), 2);
}

// A signature is read only as far as a signature goes, however large its file: the download bound is far larger.
// One key signs every package, so a manifest is this package's, and not older than the installed one, only by what its
// signed text says: a replayed or swapped manifest is refused whole, with one log line.
TEST_F(SandboxUpdate, ASignedManifestForAnotherPackageOrAnOlderVersionIsRefused) {
    const auto update = [] {
        std::optional<int> result;
        get_share_game_update()->download_game(game, [&](int code) { result = code; });
        EXPECT_TRUE(pump_downloads_until([&] { return result.has_value(); }));
        return result;
    };
    auto& packages = sandbox.packages();
    const auto publish = [&](int package, int version) {
        // The content names package and version, as in "7 2", so no two published archives hold
        // the same file.
        packages.put(package, "main.lua", std::to_string(package) + " " + std::to_string(version));
        packages.set_version(package, version);
    };
    // The three texts that one update may ask for, kept together so they can be served again
    // later.
    struct served {
        std::string manifest, signature, archive;
    };
    // Copies what is published at this moment, so it has to be called before the next publish of
    // that package.
    const auto as_served = [&](int package) {
        return served{*packages.manifest(package), *packages.manifest_signature(package),
                      *packages.archive(package, "main.lua")};
    };
    // Signs an edited manifest with the accepted key and pairs it with the current archive, which
    // leaves the root's attributes as the only ground for refusal.
    const auto signed_as = [&](const std::string& manifest) {
        return served{manifest, sandbox.signer().sign(manifest), *packages.archive(game, "main.lua")};
    };
    store().url_table = {{url_id::game_download, "download", sandbox.url(url_id::game_download)}};
    publish(game, 1);
    const auto first = as_served(game);
    // Version 5 is above the installed 2, so this manifest cannot be refused for its age, only for
    // its package.
    publish(other_game, 5);
    const auto other = as_served(other_game);
    publish(game, 2);
    ASSERT_EQ(update(), 0);
    const auto before = files_below(sandbox.data());
    const auto second = *packages.manifest(game);
    // Swaps the opening tag of version 2's manifest and keeps its entries. The attributes bring
    // their own leading space.
    const auto with_root = [&](const std::string& attributes) {
        return std::regex_replace(second, std::regex("<list [^>]*>"), "<list" + attributes + ">");
    };

    // The edited rows that give a version use 3, newer than the installed one. "07" and "+3" would
    // pass if read as numbers, so they show that the text itself must match.
    const std::pair<const char*, served> attacks[] = {
        {"the first version, replayed", first},
        {"another package's", other},
        {"naming no package", signed_as(with_root(R"( version="3")"))},
        {"naming the package otherwise", signed_as(with_root(R"( package="07" version="3")"))},
        {"with no version", signed_as(with_root(R"( package="7")"))},
        {"with a version spelled otherwise", signed_as(with_root(R"( package="7" version="+3")"))},
    };
    int lines = 0;
    // Adds one for each line that holds the phrase, so unrelated log lines do not disturb the
    // count.
    engine::set_log_sink(
        [&](engine::LogLevel, const std::string& line) { lines += line.find("signed manifest") != line.npos; });
    const std::string folder = "/download/games/" + std::to_string(game) + "/";
    for (const auto& [what, attack] : attacks) {
        SCOPED_TRACE(what);
        lines = 0;
        sandbox.faults().clear();
        // The newest fault wins, and the manifest's path begins its signature's.
        sandbox.faults().add(folder + "list.xml", Fault::reply(200, attack.manifest));
        sandbox.faults().add(folder + "list.xml.sig", Fault::reply(200, attack.signature));
        sandbox.faults().add(folder + "main.lua.zip", Fault::reply(200, attack.archive));
        // A manifest refused whole gives 1 however many files it lists.
        EXPECT_EQ(update(), 1);
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(files_below(sandbox.data()) == before);
        EXPECT_EQ(store().get_local_game_version(game), 2);
    }
    // The sink refers to the local counter, so it is taken out before that goes out of scope.
    engine::set_log_sink({});

    // The installed version again, as after a change of files alone, and a newer one.
    sandbox.faults().clear();
    // Changes a file without raising the version. An equal version is not an older one, so it must
    // be accepted and the changed file fetched.
    packages.put(game, "main.lua", "7 2, mended");
    EXPECT_EQ(update(), 0);
    EXPECT_EQ(test::read_file(store().get_game_install_path(game) + "main.lua"), "7 2, mended");
    publish(game, 3);
    EXPECT_EQ(update(), 0);
    EXPECT_EQ(store().get_local_game_version(game), 3);
}

TEST(Signature, AFileLongerThanASignatureIsNoneAndIsNotRead) {
    const test::TempFolder folder;
    const auto path = folder / "list.xml.sig";
    const std::string signature(signature_size, 's');
    EXPECT_EQ(read_signature(path), "");
    test::write_file(path, signature);
    EXPECT_EQ(read_signature(path), signature);
    // One byte too many is enough to get nothing back, not a shortened signature.
    for (const auto& longer : {signature + "s", signature + std::string(1 << 20, '\0')}) {
        test::write_file(path, longer);
        EXPECT_EQ(read_signature(path), "");
    }
    // Grows the file to 1 TiB, which a reader that loads all of it before checking the length
    // could not hold in memory.
    fs::resize_file(path, std::uintmax_t{1} << 40);
    EXPECT_EQ(read_signature(path), "");
    // mkfifo fails when the path already exists.
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so the
    // call has to return without waiting for one.
    EXPECT_EQ(read_signature(path), "");
}

TEST(UnCompressZip, SaysWhyItFailedAndKeepsTheOldFile) {
    const test::TempFolder folder;
    const auto zip = folder / "a.zip", target = folder / "a", archive = test::zip_of("a", std::string(50'000, 'a'));
    test::write_file(target, "old");
    // Starts from -1, so a call that forgets to set the error is noticed, and checks that the
    // returned bool and the error agree.
    const auto error_of = [](const char* zip_path, const char* target_path) {
        int error = -1;
        const bool unpacked = FileUtils::unCompressZip(zip_path, target_path, error);
        EXPECT_EQ(unpacked, error == 0);
        return error;
    };
    // minizip's UNZ_PARAMERROR, which is passed on unchanged.
    constexpr int minizip_bad_parameter = -102;
    // Half an archive has lost the directory at its end. The second row has an end record that
    // lists no entry. The wrong checksum and sizes come out while the data is read, and the last
    // size is one byte more than 256 MiB.
    const std::pair<std::string, int> archives[] = {
        {archive.substr(0, archive.size() / 2), unzip_error::bad_archive},
        {"padding" + std::string("PK\5\6") + std::string(18, '\0'), minizip_bad_parameter},
        {with_wrong_field(archive, checksum_field), unzip_error::cannot_read},
        {with_wrong_field(archive, unpacked_size_field), unzip_error::cannot_read},
        {with_field(archive, unpacked_size_field, 1000), unzip_error::cannot_read},
        {with_field(archive, unpacked_size_field, 0xFFFF'FFF0), unzip_error::too_large},
        {with_field(archive, unpacked_size_field, (256 << 20) + 1), unzip_error::too_large},
    };
    for (const auto& [bytes, error] : archives) {
        test::write_file(zip, bytes);
        EXPECT_EQ(error_of(zip.c_str(), target.c_str()), error);
        // Naming the exact set of files also shows that no partly written file is left beside the
        // target. The plain comparison keeps a mismatch from printing whole archives.
        EXPECT_TRUE(files_below(folder.path()) == (Files{{"a", "old"}, {"a.zip", bytes}})) << error;
    }

    test::write_file(zip, archive);
    EXPECT_EQ(error_of(nullptr, target.c_str()), unzip_error::null_path);
    EXPECT_EQ(error_of(zip.c_str(), ""), unzip_error::empty_path);
    // The missing parent folder is not created for the caller.
    EXPECT_EQ(error_of(zip.c_str(), (folder / "no/folder").c_str()), unzip_error::cannot_create);
    EXPECT_EQ(error_of(zip.c_str(), target.c_str()), 0);
    EXPECT_EQ(fs::file_size(target), 50'000u);
}

TEST(UnCompressZip, AFullDiskKeepsTheOldFileAndLeavesNoPart) {
    const test::TempFolder folder;
    const auto zip = folder / "a.zip", target = folder / "a";
    test::write_file(zip, test::zip_of("a", std::string(300'000, 'a')));
    test::write_file(target, "old");
    int error = 0;
    {
        // The 300,000 bytes to unpack go past the 100,000 given here. The block ends before the
        // files are compared, so the limit no longer applies then.
        const SmallDisk disk(100'000);
        EXPECT_FALSE(FileUtils::unCompressZip(zip.c_str(), target.c_str(), error));
    }
    EXPECT_EQ(error, unzip_error::cannot_write);
    EXPECT_EQ(files_below(folder.path()), (Files{{"a", "old"}, {"a.zip", test::read_file(zip)}}));
}

}  // namespace
