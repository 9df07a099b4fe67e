// A program with a real window, watched from outside. Both kinds get the same video driver and renderer.
#pragma once

#include <vector>

#include "harness/installation.h"
#include "programs/milestone.h"

namespace bench {

class Program {
public:
    static Program hall(const Installation& installation);
    // On another data folder.
    static Program hall(const Installation& installation, const std::string& data);
    // `way` of drawing, as programs/bare_window.cpp takes it: none clears the window every frame.
    static Program bare_window(const std::string& way = "");

    // Waits for the milestone, and answers its time since just before the process was started.
    double seconds_to(const std::string& milestone);
    pid_t id() const { return m_child.id(); }
    // The next line that it prints.
    std::string next_line();

private:
    Program(const std::vector<std::string>& command, const std::string& preload, bool patient = false);

    const double m_started = milestone::now();
    Child m_child;
};

}  // namespace bench
