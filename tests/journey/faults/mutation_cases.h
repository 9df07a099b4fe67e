// The table of the mutation test: where the player is, and which kinds of input are spoilt there.
#pragma once

#include "journey/faults/mutation_stage.h"

namespace test {

struct MutationCase {
    const char* name;
    int full_rounds;
    Kinds kinds;
    // Leads to the screen, through traffic of each kind.
    void (*prepare)(MutationStage&);
};

std::vector<MutationCase> packet_cases();
std::vector<MutationCase> web_cases();
std::vector<MutationCase> file_cases();

inline void PrintTo(const MutationCase& row, std::ostream* out) { *out << row.name; }

// Taps each in turn.
inline void taps(MutationStage& stage, std::initializer_list<const char*> things) {
    for (const char* thing : things) {
        if (!testing::Test::HasFailure()) stage.player.tap(thing);
    }
}

}  // namespace test
