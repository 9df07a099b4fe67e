// Who is whose friend, who has applied to whom, and what friends have written to each other.
#pragma once

#include "sandbox/ledger/ledger.h"

namespace sandbox {

// Texts are UTF-8.
struct FriendLine {
    int sender = 0, receiver = 0;
    std::string text, title, action;
    std::int64_t time = 0;  // 0 is now
    int id = 0;
};

// A view of the ledger; it holds nothing itself. The system account is everybody's friend.
class Friends {
public:
    explicit Friends(Ledger& ledger) : m_ledger(ledger) {}
    void create_tables();

    // Friend -> intimacy, which every line raises.
    std::map<int, int> of(int user_id);
    bool are_friends(int user_id, int other_id) { return of(user_id).contains(other_id); }
    void join(int user_id, int other_id, int intimacy = 0);
    // Their lines go too.
    void part(int user_id, int other_id);

    // Applicant -> greeting, of those that the user has not answered.
    std::map<int, std::string> applications(int user_id);
    void apply(int applicant_id, int user_id, const std::string& greeting);
    // False when there was none.
    bool drop_application(int applicant_id, int user_id);

    // Gives the line's id; ids rise.
    int write(const FriendLine& line);
    // What the user has sent or received after that line, oldest first.
    std::vector<FriendLine> lines(int user_id, int after_id = 0);

private:
    Ledger& m_ledger;
};

}  // namespace sandbox
