/*
 * Fills a ledger with a fixed cast of users and gives the sample accounts friendships and chat
 * lines with the first of them. Whether a regular is at hand rests on the account text alone:
 * add_to() writes the prefix and is_present() reads it back. Answers come from a fixed list,
 * without any state.
 */
#include "sandbox/ledger/regulars.h"

#include "sandbox/base/tools.h"

namespace sandbox::regulars {
namespace {

const std::string present_mark = "regular:", away_mark = "away:";

// Women and men in turn. The first are the sample accounts' friends, and of those the last are away.
constexpr const char* names[] = {"小雨", "老陈",     "糖糖",     "大熊",     "晴天", "阿杰",   "柠檬茶", "牌桌老王",
                                 "朵朵", "一路顺风", "橘子汽水", "东哥",     "小鹿", "夜猫子", "茉莉",   "稳住能赢",
                                 "布丁", "山间清风", "安琪",     "好运连连", "半夏", "石头"};
// Paired by index with the first names, so one more value here makes one more friend. With four
// present, indexes 4 and 5 are the away ones.
constexpr int intimacies[] = {1280, 356, 88, 42, 17, 3};
constexpr int friend_count = std::size(intimacies), present_friend_count = 4, head_count = 7;

constexpr const char* answers[] = {"好呀，一起来一局！", "哈哈，今天手气不错~", "等我打完这局就来",
                                   "收到！晚上好友房见", "[EM]22"};

// `ids` must hold at least friend_count users, in the order of `names`. The lines are dated from
// 40 to 8 minutes ago, so none lies in the future.
void add_history(Friends& friends, int user_id, const std::vector<int>& ids) {
    constexpr std::int64_t minute = 60;
    const auto start = now() - 40 * minute;
    for (int index = 0; index < friend_count; ++index) friends.join(user_id, ids[index], intimacies[index]);
    friends.write({.sender = ids[2], .receiver = user_id, .text = "刚才那局太精彩了！", .time = start});
    friends.write({.sender = ids[1], .receiver = user_id, .text = "有空来高级场切磋一下", .time = start + 5 * minute});
    friends.write({.sender = ids[0], .receiver = user_id, .text = "在吗？三缺一啦", .time = start + 30 * minute});
    friends.write({.sender = user_id, .receiver = ids[0], .text = "马上来，等我两分钟", .time = start + 31 * minute});
    friends.write({.sender = ids[0], .receiver = user_id, .text = "[EM]03", .time = start + 32 * minute});
}

}  // namespace

void add_to(Ledger& ledger) {
    const Transaction transaction(ledger);
    // The first regular marks a ledger that is already filled, and a later call adds nothing.
    // Index 0 must therefore keep the present mark.
    if (ledger.find_by_account(present_mark + "0")) return;
    std::vector<int> ids;
    for (int index = 0; const char* name : names) {
        const bool away = index >= present_friend_count && index < friend_count;
        ids.push_back(ledger
                          .create_user({.account = (away ? away_mark : present_mark) + std::to_string(index),
                                        .nickname = name,
                                        .sex = index % 2,
                                        .face = (index + 3) % head_count})
                          .id);
        ++index;
    }
    Friends friends(ledger);
    for (const int user_id : {ann_id, bob_id, tester_id}) add_history(friends, user_id, ids);
}

bool is_present(const User& user) { return user.account.starts_with(present_mark); }

// The length in bytes picks the answer, so equal texts get equal answers: 7 bytes give index 2, an
// empty text index 0.
std::string answer_to(const std::string& text) { return answers[text.size() % std::size(answers)]; }

}  // namespace sandbox::regulars
