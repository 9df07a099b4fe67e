#include "journey/faults/mutation_stage.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/base/shared.h"
#include "engine/base/text.h"
#include "engine/io/http_observer.h"
#include "engine/widgets/widget.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace engine;
using namespace std::chrono_literals;
using sandbox::Traffic;

constexpr int link_command = 0, heartbeat = 1;

// The folder that holds the client's data folder, its resources and the sandbox's own files.
std::string surroundings(const TestSandbox& sandbox) { return fs::canonical(sandbox.data() + "..").string() + "/"; }

std::vector<Node*> nodes_on_stage() {
    std::vector<Node*> nodes;
    if (auto* scene = Director::instance().getRunningScene()) nodes.push_back(scene);
    for (std::size_t next = 0; next < nodes.size(); ++next) {
        for (const auto& child : nodes[next]->getChildren()) nodes.push_back(child);
    }
    return nodes;
}

}  // namespace

std::string packet_kind(Service service, int main, int sub) {
    constexpr const char* names[] = {"login", "auxiliary", "push", "room"};
    return format("%s %d/%d", names[static_cast<int>(service)], main, sub);
}

std::string url_kind(int url_id) { return format("url %d", url_id); }

MutationStage::MutationStage(FaultRun& fault_run, std::string last_mutant)
    : run(fault_run), mutator(run, surroundings(sandbox)), m_last_mutant(std::move(last_mutant)) {
    // A mutated address must lead nowhere, and do so at once.
    setenv("all_proxy", "http://127.0.0.1:1", 1);
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY"}) unsetenv(name);
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    // Mutants name pictures that do not exist, and make scripts fail.
    player.expects_error("");

    m_files_outside = files_outside();
    sandbox::watch_traffic(std::bind_front(&MutationStage::on_traffic, this));
    start(480, 270);
    shared<HttpObserver>().on_reply = std::bind_front(&MutationStage::on_web_reply, this);
}

MutationStage::~MutationStage() {
    shared<HttpObserver>().on_reply = {};
    sandbox::watch_traffic({});
}

void MutationStage::on_traffic(Service service, Traffic traffic, const sandbox::Packet& packet) {
    const std::lock_guard lock(m_mutex);
    const bool echo = traffic == Traffic::received && packet.main == link_command && packet.sub == heartbeat;
    if (echo || traffic == Traffic::closed) ++m_signs_of_reading[service];
    if (traffic == Traffic::sent && m_collecting) m_sent.emplace_back(service, packet);
}

void MutationStage::on_web_reply(const HttpRequest& request, const HttpResponse& response) {
    if (!m_collecting || !response.succeeded || !request.on_reply) return;
    const auto path = request.url.substr(request.url.find('/', sizeof "https://"));
    const auto* route = sandbox.web().find(path.substr(0, path.find('?')));
    if (!route) return;
    add_attack(route->url_id ? url_kind(route->url_id) : route->path, [this, handler = request.on_reply, response] {
        auto mutant = response;
        mutant.body = noted(mutator.json(response.body));
        if (run.one_in(32)) {
            mutant.status = run.pick(std::array{0, 204, 404, 500});
            mutant.succeeded = mutant.status / 100 == 2;
        }
        handler(mutant);
        return static_cast<bool>(handler);
    });
}

void MutationStage::attack_through(Service service, const std::function<bool()>& is_connected,
                                   std::function<void()> connect) {
    m_is_connected = [=, this] { return connections(service) > (bob && service == Service::room) && is_connected(); };
    m_connect = std::move(connect);
}

void MutationStage::add_sample(Service service, const sandbox::Packet& packet) {
    add_attack(packet_kind(service, packet.main, packet.sub), [=, this] { return inject(service, packet); });
}

bool MutationStage::inject(Service service, sandbox::Packet packet) {
    if (!m_is_connected() || (reconnects_now_and_then && run.one_in(200))) {
        m_connect();
        if (!hurries_until(m_is_connected)) return false;
    }
    const auto signs = [&] {
        const std::lock_guard lock(m_mutex);
        return m_signs_of_reading[service];
    };
    packet.payload = noted(mutator.payload(packet.payload));
    int before = 0;
    {
        const sandbox::Transaction together(sandbox.ledger());
        if (!m_is_connected()) return false;
        before = signs();
        sandbox.server(service).inject(packet);
        sandbox.server(service).send_heartbeat();
    }
    return hurries_until([&] { return signs() > before; });
}

std::set<std::string> MutationStage::kinds_seen() {
    const std::lock_guard lock(m_mutex);
    for (const auto& [service, packet] : std::exchange(m_sent, {})) add_sample(service, packet);
    std::set<std::string> kinds;
    for (const auto& [kind, attacks] : m_attacks) kinds.insert(kind);
    return kinds;
}

testing::AssertionResult MutationStage::has_samples_of(const Kinds& kinds) {
    for (const auto& kind : kinds) {
        auto seen = player.waits_until([&] { return kinds_seen().contains(kind); });
        if (!seen) return seen << "\nno sample of " << kind;
    }
    return testing::AssertionSuccess();
}

void MutationStage::stop_collecting() { m_collecting = false; }

bool MutationStage::attack(const std::string& kind) {
    const bool arrived = run.pick(m_attacks.at(kind))();
    step(run.one_in(8) ? 0.25 : 0.03);
    if (run.one_in(32)) Director::instance().draw();
    hurries_until([] { return HttpClient::instance().pendingCount() < 8; });
    return arrived;
}

void MutationStage::poke() {
    auto nodes = nodes_on_stage();
    std::erase_if(nodes, [](Node* node) {
        const auto* widget = dynamic_cast<Widget*>(node);
        return !widget || !widget->isTouchEnabled() || !widget->isShown();
    });
    if (!nodes.empty()) player.tap_at(run.pick(nodes)->getWorldBounds().centre());
}

// Mutants change the scene thousands of times, and decoding its pictures would be most of the work.
void MutationStage::step(double seconds) {
    player.skips(seconds);
    Director::instance().update();
    Scene* scene = Director::instance().getRunningScene();
    if (scene == m_last_scene.get()) return;
    m_last_scene = scene;
    for (const Node* node : nodes_on_stage()) {
        const auto file = node->shownPicture();
        if (!file.empty() && !m_pictures.contains(file)) m_pictures[file] = TextureCache::instance().tryLoad(file);
    }
}

const std::string& MutationStage::noted(const std::string& mutant) const {
    write_file(m_last_mutant, mutant);
    return mutant;
}

// Unlike the player's waiting, this does not care whether the application's time-outs strike.
bool MutationStage::hurries_until(const std::function<bool()>& condition) {
    const auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited > 5s) return false;
        std::this_thread::sleep_for(200us + waited / 4);
        step(0.02);
    }
    return true;
}

std::set<std::string> MutationStage::files_outside() const {
    std::set<std::string> files;
    const auto root = surroundings(sandbox);
    for (fs::recursive_directory_iterator entry(root), end; entry != end; ++entry) {
        const auto path = entry->path().string();
        if (fs::equivalent(path, sandbox.data()) || path + "/" == sandbox.options().data_folder) {
            entry.disable_recursion_pending();
        } else {
            files.insert(format("%s of %ju bytes", path.c_str(), entry->is_regular_file() ? entry->file_size() : 0));
        }
    }
    for (fs::path folder = root; folder.has_relative_path();) {
        for (const auto& entry : fs::directory_iterator(folder = folder.parent_path())) {
            if (entry.path().stem() == Mutator::escapee) files.insert(entry.path());
        }
    }
    return files;
}

std::vector<std::string> MutationStage::strays() const {
    std::vector<std::string> changed;
    std::ranges::set_symmetric_difference(files_outside(), m_files_outside, std::back_inserter(changed));
    return changed;
}

}  // namespace test
