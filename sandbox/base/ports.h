// The loopback ports of the servers.
#pragma once

#include <map>
#include <stdexcept>
#include <vector>

namespace sandbox {

enum class Service { login, auxiliary, push, room, web, entry };

struct PortInUse : std::runtime_error {
    using runtime_error::runtime_error;
};

// Each port stays bound for as long as this lives, so that no other program is given it while its server is stopped.
class Ports {
public:
    // Free ones, or the usual ones: 9002 to 9028, 9080 and 9443. Throws PortInUse.
    explicit Ports(bool free);
    ~Ports();
    Ports(const Ports&) = delete;
    Ports& operator=(const Ports&) = delete;

    int operator[](Service service) const { return all(service).front(); }
    // The room server has several: only the port tells it which room a client wants.
    const std::vector<int>& all(Service service) const { return m_numbers.at(service); }

private:
    bool reserve_all(bool free);
    bool reserve(Service service, int number, bool free);
    void release();

    std::map<Service, std::vector<int>> m_numbers;
    std::vector<int> m_sockets;
};

}  // namespace sandbox
