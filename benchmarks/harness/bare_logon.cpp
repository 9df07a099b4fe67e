/*
 * Times a logon by speaking the login server's protocol directly, without the hall's scenes. The
 * constructor runs the hall's settings code just long enough to take the base record, the cipher
 * and the digests of the saved archives, which the two timed runs reuse. A run goes through
 * until_ready() and then until_finished(), a guest's on two connections, and reads the clock
 * between them. Requests go out one at a time, the next one after the reply to the last. A failed
 * step throws through require(), so a run gives whole times or none.
 */
#include "harness/bare_logon.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/lifecycle.h"
#include "bench.h"
#include "core/net/packet_codec.h"
#include "core/net/packet_writer.h"
#include "core/protocol/archive_receiver.h"
#include "core/protocol/client_flags.h"
#include "core/protocol/login_server.h"
#include "core/store/global_data.h"
#include "core/store/ids.h"
#include "core/store/operator_settings.h"
#include "core/tools/tools.h"
#include "core/tools/xml.h"
#include "desktop/desktop_host.h"
#include "engine/base/text.h"
#include "support/test_host.h"
#include "transfer.h"

namespace bench {

namespace {

using namespace hall;
using clock = std::chrono::steady_clock;

constexpr int main_login = 9000;
constexpr int ask_archives = 9001, ask_version = 9002, ask_logon_mask = 9003, ask_module_mask = 9004;
constexpr int ask_pay_mask = 9005, ask_guest = 9010, ask_account = 9011;
constexpr int archives_done = 9104, versions = 9201, logon_mask = 9202, module_mask = 9203, pay_mask = 9204;
constexpr int accepted = 9301, refused = 9302;
constexpr std::size_t digest_size = 33;

constexpr auto connect_delay = std::chrono::milliseconds(100), event_interval = std::chrono::milliseconds(10);
// A connection gives up at its 2000th event, which at 10 ms each is about 20 s over its whole
// life, not per reply.
constexpr int most_events = 2000, download_workers = 4;

// Appends the path of each file element in document order, descending into dir elements: a file
// c.png in dir b in dir a becomes a/b/c.png. Elements of other names are passed over.
void list_files(const xml_element& folder, const std::string& path, std::vector<std::string>& files) {
    for (const auto& child : folder.children) {
        if (child.name == "file") files.push_back(path + child.attribute("name"));
        if (child.name == "dir") list_files(child, path + child.attribute("name") + "/", files);
    }
}

double seconds_since(clock::time_point start) { return std::chrono::duration<double>(clock::now() - start).count(); }

}  // namespace

class BareLogon::Connection {
public:
    Connection(int port, const cipher_settings& cipher)
        : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), m_codec(cipher, packet_codec::side::client) {
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        require(connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0,
                "the login server cannot be reached");
        // The schedule starts once connect() has returned. The connecting uses up the turn at 10
        // ms, so the first packet can be taken at 20 ms at the earliest.
        m_next_event = clock::now();
        next_event();  // the connecting
    }
    ~Connection() { close(m_socket); }

    void send(int sub, std::string_view payload) {
        const auto bytes = m_codec.encode(main_login, sub, payload);
        require(bytes && ::send(m_socket, bytes->data(), bytes->size(), MSG_NOSIGNAL) == std::ssize(*bytes),
                "a request cannot be sent");
    }

    // Waits for the next turn of the pump, and answers the packet that it takes, if one has come whole.
    std::optional<packet> next_event() {
        // Counted from the previous turn and not from now, so a late wake-up does not shift the
        // turns after it.
        m_next_event += event_interval;
        std::this_thread::sleep_until(m_next_event);
        require(++m_events < most_events, "the login server never finishes");
        // Drains what has already arrived without waiting: the socket blocks, so recv() is called
        // just when poll() reports something. A closed connection is reported too, and then recv()
        // answers 0 and the run fails.
        for (pollfd wanted{m_socket, POLLIN, 0}; poll(&wanted, 1, 0) > 0;) {
            char chunk[4096];
            const auto size = recv(m_socket, chunk, sizeof chunk, 0);
            require(size > 0, "the login server closed the connection");
            m_received.append(chunk, size);
        }
        // A turn yields one packet at most, even if several came together: three replies in one
        // read take three turns, 30 ms.
        packet taken;
        const auto result = m_codec.decode(m_received, taken);
        require(result != packet_codec::result::bad_head && result != packet_codec::result::failed_check,
                "the login server's packets cannot be read");
        if (result != packet_codec::result::packet) return {};
        require(taken.sub != refused, "the login server refused the logon");
        return taken;
    }

    // Takes events until the packet `sub` has come.
    void waits_for(int sub) {
        // Packets with another sub are dropped. A refusal does not loop here, as next_event()
        // throws on it.
        for (std::optional<packet> taken; !taken || taken->sub != sub;) taken = next_event();
    }

private:
    int m_socket;
    packet_codec m_codec;
    std::string m_received;
    clock::time_point m_next_event;
    int m_events = 0;
};

BareLogon::BareLogon(const Installation& installation) : m_installation(installation) {
    // The hall's base record comes from its packaged configuration, which init() reads; a copy keeps the
    // installation's own database out of it.
    const test::TempFolder copy;
    installation.make_fresh_data(copy.path());
    desktop::DesktopHost host(copy.path());
    set_host(&host);
    require(lifecycle::prepare(installation.resources(), copy.path()).empty(), "the hall's settings cannot be read");
    get_share_global_data()->init();
    m_base = base_request().data();
    m_cipher = get_operator_settings().cipher;
    // Prepared again, now on the installation's own folder, so that the digests below are those of
    // its archives and not of the copy.
    require(lifecycle::prepare(installation.resources(), installation.data()).empty(), "the folders cannot be read");
    // m_saved_digests has three places, so archive_count must not exceed 3.
    for (std::uint32_t id = 0; id < archive_receiver::archive_count; ++id) {
        m_saved_digests[id] = class_tools::file_md5(archive_receiver::path_of(id));
    }
    lifecycle::stop();
    set_host(nullptr);
}

void BareLogon::until_ready(Connection& login, const std::string (&digests)[3]) {
    packet_writer files;
    files.bytes(m_base);
    for (const auto& digest : digests) files.text(digest, digest_size);
    login.send(ask_archives, files.data());
    login.waits_for(archives_done);
    login.send(ask_version, m_base);
    login.waits_for(versions);
    login.send(ask_logon_mask, packet_writer().bytes(m_base).u32(client_flags() & client_flag::plugin).data());
    login.waits_for(logon_mask);
}

void BareLogon::until_finished(Connection& login, int logon_request, const std::string& logon) {
    login.send(logon_request, logon);
    login.waits_for(accepted);
    login.send(ask_module_mask, packet_writer().bytes(m_base).u32(client_flags()).data());
    login.waits_for(module_mask);
    login.send(ask_pay_mask, packet_writer().bytes(m_base).u32(client_flags()).data());
    login.waits_for(pay_mask);
}

void BareLogon::fetch_hall_resources() {
    const test::TempFolder folder;
    const auto url = m_installation.package_url(package::hall_resources);
    PlainCurl manifest_curl;
    manifest_curl.fetch(url + "list.xml", folder / "list.xml");
    const auto manifest = parse_xml(engine::read_whole_file(folder / "list.xml").value_or(""));
    require(manifest.has_value(), "the hall's resources have no manifest");
    std::vector<std::string> files;
    list_files(*manifest, "", files);

    std::atomic<std::size_t> next = 0;
    std::atomic<bool> failed = false;
    {
        // The workers join when this block ends, which must come before failed is read and before
        // folder and files go.
        std::vector<std::jthread> workers;
        workers.reserve(download_workers);
        for (int worker = 0; worker < download_workers; ++worker) {
            workers.emplace_back([&, worker] {
                try {
                    PlainCurl curl;
                    // Taking an index and moving on is one atomic step, so no file is fetched
                    // twice. With 10 files, the four workers end on the values 10 to 13.
                    for (std::size_t file; (file = next++) < files.size();) {
                        curl.fetch(url + files[file], folder / ("file-" + std::to_string(worker)));
                    }
                } catch (const std::exception&) {
                    // An exception that left the thread's function would end the process, so it is
                    // kept as a flag and raised after the join.
                    failed = true;
                }
            });
        }
    }
    require(!failed, "the hall's resources cannot be fetched");
}

BareLogon::Times BareLogon::as_new_guest() {
    const std::string no_archives[3] = {"null", "null", "null"};
    Times times;
    const auto start = clock::now();
    std::this_thread::sleep_for(connect_delay);
    {
        Connection login(m_installation.login_port(), m_cipher);
        until_ready(login, no_archives);
    }
    times.to_choices = seconds_since(start);

    // The second clock starts at the tap, so the new connection counts but no connect_delay does;
    // until_ready() is not repeated.
    const auto tap = clock::now();
    Connection login(m_installation.login_port(), m_cipher);
    const auto serial = engine::format("bare-%d-%d", getpid(), ++m_guests);
    until_finished(login, ask_guest, packet_writer().bytes(m_base).text(serial, field_size::serial).data());
    fetch_hall_resources();
    times.to_lobby = seconds_since(tap);
    return times;
}

BareLogon::Times BareLogon::with_saved_account() {
    Times times;
    const auto start = clock::now();
    std::this_thread::sleep_for(connect_delay);
    Connection login(m_installation.login_port(), m_cipher);
    until_ready(login, m_saved_digests);
    times.to_choices = seconds_since(start);

    // Nothing reconnects or fetches resources here, so to_lobby holds the three round trips of
    // until_finished() on the connection already open.
    const auto ready = clock::now();
    packet_writer logon;
    logon.bytes(m_base).text(Installation::account, field_size::account);
    logon.text(Installation::password, field_size::password).text("bare", field_size::serial);
    until_finished(login, ask_account, logon.data());
    times.to_lobby = seconds_since(ready);
    return times;
}

}  // namespace bench
