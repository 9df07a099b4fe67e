// A client's folders with ann's account saved in them, and their sandbox. That runs in a process of its own, so that
// its memory, threads and descriptors are in no figure.
#pragma once

#include "harness/child.h"

namespace bench {

class Installation {
public:
    Installation();

    const std::string& resources() const { return m_resources; }
    const std::string& data() const { return m_data; }

private:
    Child m_sandbox;
    std::string m_resources, m_data;
};

}  // namespace bench
