// The running application as the target of mutants. It collects the valid traffic of whatever the player does, and
// then sends that traffic again, spoilt.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "engine/render/texture.h"
#include "journey/faults/mutator.h"
#include "sandbox/base/traffic.h"
#include "support/game_journey.h"
#include "support/room_visitor.h"

namespace test {

// A kind of input is known by a name: "room 2/100", "url 24", or a word for one that has no number.
using Kinds = std::vector<std::string>;
std::string packet_kind(Service service, int main, int sub);
std::string url_kind(int url_id);

class MutationStage : public GameJourney {
public:
    // Sends one mutant, and answers whether the application has taken it.
    using Attack = std::function<bool()>;

    // The mutant under way is kept in the file `last_mutant`, where a crash or a hang leaves it.
    MutationStage(FaultRun& fault_run, std::string last_mutant);
    ~MutationStage() override;

    using GameJourney::downloads_game_and_sits, GameJourney::finishes_hand, GameJourney::first_chair_wins,
        GameJourney::starts_hand, GameJourney::takes_seat;
    using Journey::enters_lobby, Journey::host, Journey::player, Journey::reaches_scene, Journey::sandbox,
        Journey::store;

    // Packets go through the real connection: `connect` has to bring the client and its scene back after a mutant has
    // ended either. A heartbeat follows each, and its echo or the client's hanging up shows that it was read.
    void attack_through(Service service, const std::function<bool()>& is_connected, std::function<void()> connect);
    // For a packet that a real server may send, but the sandbox never does.
    void add_sample(Service service, const sandbox::Packet& packet);
    // Web replies need no such step: their mutants go to the handlers that the real replies went to.
    void add_attack(const std::string& kind, Attack attack) { m_attacks[kind].push_back(std::move(attack)); }

    // Waits until each has been seen in the traffic, or was added.
    testing::AssertionResult has_samples_of(const Kinds& kinds);
    std::set<std::string> kinds_seen();
    // From now on the traffic is no sample.
    void stop_collecting();

    // One round: a mutant, some time, and now and then a drawn frame.
    bool attack(const std::string& kind);
    // Taps something on the screen, which may show what a mutant has left there.
    void poke();
    // The files that should not be there.
    std::vector<std::string> strays() const;

    const std::string& noted(const std::string& mutant) const;
    void step(double seconds);
    bool hurries_until(const std::function<bool()>& condition);
    int connections(Service service) { return sandbox.server(service).connection_count(); }

    FaultRun& run;
    Mutator mutator;
    std::optional<RoomVisitor> bob;
    // A client that has lost track of the room's users ignores most of what it is told.
    bool reconnects_now_and_then = false;

private:
    void TestBody() override {}
    void on_traffic(Service service, sandbox::Traffic traffic, const sandbox::Packet& packet);
    void on_web_reply(const engine::HttpRequest& request, const engine::HttpResponse& response);
    bool inject(Service service, sandbox::Packet packet);
    std::set<std::string> files_outside() const;

    const std::string m_last_mutant;
    std::set<std::string> m_files_outside;
    std::function<bool()> m_is_connected;
    std::function<void()> m_connect;
    std::map<std::string, std::vector<Attack>> m_attacks;
    engine::WeakRef<engine::Scene> m_last_scene;
    std::map<std::string, std::shared_ptr<engine::Texture>> m_pictures;
    std::atomic<bool> m_collecting = true;

    // The servers' threads write these.
    std::mutex m_mutex;
    std::vector<std::pair<Service, sandbox::Packet>> m_sent;
    std::map<Service, int> m_signs_of_reading;
};

}  // namespace test
