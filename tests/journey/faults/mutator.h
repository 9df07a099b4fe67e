// Turns a valid message or file into a hostile one.
#pragma once

#include <string>

#include "core/tools/json.h"
#include "support/fault_run.h"

namespace test {

class Mutator {
public:
    // The last part of every file name that tries to leave its folder.
    static constexpr auto escapee = "escapee";

    // Absolute names point into `outside`, which ends in "/".
    Mutator(FaultRun& run, std::string outside) : m_run(run), m_outside(std::move(outside)) {}

    // Each cuts the sample short or changes its bytes; all but the first more often change what it means.
    std::string bytes(std::string sample);
    std::string json(const std::string& sample);
    std::string xml(std::string sample);
    std::string payload(const std::string& sample);  // of a packet: fields, and often a text or JSON at the end
    std::string archive(const std::string& entry, const std::string& content);

private:
    std::int64_t number();
    std::string text();
    std::string path();
    std::string encoded(const std::string& plain);
    std::string changed_text(const std::string& sample);
    hall::json_value any_value();
    hall::json_value changed(const hall::json_value& value);
    hall::json_value with_changed_member(const hall::json_value& object);
    hall::json_value with_changed_element(const hall::json_value& array);
    void change_bytes(std::string& bytes);

    FaultRun& m_run;
    const std::string m_outside;
};

}  // namespace test
