// Every kind of input from outside, cut short and mutated: no crash, no hang, no write outside the data folder.
// After a crash, the mutant is in faults/ of the build folder.
#include <gmock/gmock.h>
#include <unistd.h>

#include "journey/faults/mutation_cases.h"

namespace test {
namespace {

constexpr int rounds_per_start = 2000, short_rounds_per_kind = 8;
// A round that takes this long hangs, and the alarm ends the process.
constexpr unsigned hang_seconds = 120;

std::vector<MutationCase> all_cases() {
    std::vector<MutationCase> all;
    for (const auto& cases : {packet_cases(), file_cases(), web_cases()})
        all.insert(all.end(), cases.begin(), cases.end());
    return all;
}

std::set<std::string> covered_kinds() {
    std::set<std::string> kinds;
    for (const auto& row : all_cases()) kinds.insert(row.kinds.begin(), row.kinds.end());
    return kinds;
}

class Mutation : public testing::TestWithParam<MutationCase> {
protected:
    ~Mutation() override { alarm(0); }

    // On a fresh application and sandbox. The kinds take turns in their listed order, which is often their natural one.
    void attack(int rounds) {
        const auto& row = GetParam();
        MutationStage stage(run, build_path("faults/") + row.name + ".last_mutant");
        row.prepare(stage);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(stage.has_samples_of(row.kinds));
        stage.stop_collecting();
        const auto covered = covered_kinds();
        for (const auto& kind : stage.kinds_seen()) EXPECT_TRUE(covered.contains(kind)) << "no case attacks " << kind;

        for (int round = 0; round < rounds; ++round) {
            const auto& kind = run.one_in(4) ? run.pick(row.kinds) : row.kinds[round % row.kinds.size()];
            alarm(hang_seconds);
            ++sent[kind];
            arrived[kind] += stage.attack(kind);
            // Only towards the end, since a tap may close the screen that is under attack.
            if (round > rounds * 3 / 4 && run.one_in(4)) stage.poke();
        }
        alarm(hang_seconds);
        EXPECT_THAT(stage.strays(), testing::IsEmpty());
    }

    FaultRun run;
    std::map<std::string, int> sent, arrived;
};

TEST_P(Mutation, IsSurvived) {
    const auto& row = GetParam();
    const int rounds = run.length(short_rounds_per_kind * row.kinds.size(), row.full_rounds);
    for (int left = rounds; left > 0 && !HasFailure(); left -= rounds_per_start)
        attack(std::min(left, rounds_per_start));
    if (HasFailure()) return;

    // A few are lost on a connection that an earlier mutant is just ending.
    int total = 0;
    for (const auto& kind : row.kinds) {
        EXPECT_GT(arrived[kind], sent[kind] / 2) << kind;
        total += arrived[kind];
    }
    std::printf("%d of %d mutants of %zu kinds arrived\n", total, rounds, row.kinds.size());
}

INSTANTIATE_TEST_SUITE_P(Of, Mutation, testing::ValuesIn(all_cases()), testing::PrintToStringParamName());

// Each case checks besides that the sandbox sent nothing in it that no case attacks.
TEST(MutationCases, CoverTheUrlTableAndMakeTheFullLength) {
    TestSandbox sandbox;
    const auto covered = covered_kinds();
    for (const auto& entry : sandbox.web().url_table("")) {
        EXPECT_TRUE(covered.contains(url_kind(entry["id"].asInt()))) << entry["name"].asString();
    }
    int rounds = 0;
    for (const auto& row : all_cases()) rounds += row.full_rounds;
    EXPECT_GE(rounds, 100'000);
    std::printf("%d rounds over %zu kinds\n", rounds, covered.size());
}

}  // namespace
}  // namespace test
