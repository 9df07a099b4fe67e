// Something that listens on one of the sandbox's ports.
#pragma once

namespace sandbox {

// Call these from the thread that owns the sandbox, outside any transaction: they wait for the server's threads.
class Server {
public:
    virtual ~Server() = default;

    virtual void start() = 0;
    // Closes every connection, and refuses new ones until the next start().
    virtual void stop() = 0;
    // The last call before destruction: no handler or timer runs after it.
    virtual void shut_down() { stop(); }
};

}  // namespace sandbox
