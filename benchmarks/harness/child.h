// A child process whose standard output is read. It never outlives its parent.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace bench {

class Child {
public:
    // Forks, so the caller must have no other thread. `main` answers the exit status.
    explicit Child(const std::function<int()>& main);
    // Asks it to end, and waits for that.
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t id() const { return m_id; }
    // None once the child has ended.
    std::optional<std::string> read_line();
    // The exit status, as a shell gives it.
    int wait();

private:
    pid_t m_id = 0;
    std::FILE* m_output = nullptr;
};

}  // namespace bench
