#include "sandbox/base/ports.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace sandbox {
namespace {

constexpr std::pair<Service, int> usual_ports[] = {{Service::login, 9002}, {Service::auxiliary, 9003},
                                                   {Service::push, 9004},  {Service::room, 9005},
                                                   {Service::web, 9080},   {Service::entry, 9443}};

constexpr int room_port_count = 24;

void allow_reuse(int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

Ports::Ports(bool free) {
    // The port after a free one, which the auxiliary server needs, may be taken: then all start again.
    for (int attempts = free ? 100 : 1; attempts > 0; --attempts) {
        if (reserve_all(free)) return;
        release();
    }
    throw PortInUse("a port of the sandbox is in use");
}

Ports::~Ports() { release(); }

bool Ports::reserve_all(bool free) {
    for (const auto& [service, usual] : usual_ports) {
        for (int i = 0; i < (service == Service::room ? room_port_count : 1); ++i) {
            const int number = service == Service::auxiliary ? (*this)[Service::login] + 1 : free ? 0 : usual + i;
            if (!reserve(service, number, free)) return false;
        }
    }
    return true;
}

bool Ports::reserve(Service service, int number, bool free) {
    const int handle = m_sockets.emplace_back(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(number), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;

    // A usual port may still linger from the last run; a free one must be nobody else's in any way.
    if (!free) allow_reuse(handle);
    if (bind(handle, reinterpret_cast<sockaddr*>(&address), size) != 0) return false;
    allow_reuse(handle);

    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size);
    m_numbers[service].push_back(ntohs(address.sin_port));
    return true;
}

void Ports::release() {
    for (const int handle : m_sockets) close(handle);
    m_sockets.clear();
    m_numbers.clear();
}

}  // namespace sandbox
