// A player's account in the ledger.
#pragma once

#include <cstdint>
#include <string>

#include "core/store/ids.h"
#include "core/store/masks.h"

namespace sandbox {

namespace fund_id = hall::fund_id;
namespace right_bit = hall::right_bit;
namespace url_id = hall::url_id;

// The accounts that a new ledger starts with. A player's password is `sample_password`.
using hall::system_user_id;
constexpr int ann_id = 100002;     // "ann", 小安: 100,000 gold, some of everything else, phone `ann_phone`
constexpr int bob_id = 100003;     // "bob", 阿波: 30,000 gold and little else
constexpr int tester_id = 100004;  // "tester", 测试员: sees the testers' rooms, 5,000,000 gold
constexpr const char* sample_password = "123456";
constexpr const char* ann_phone = "13800000001";

// Beans have no id among the client's funds; the ledger gives them that of their products.
constexpr int beans_fund = hall::product_kind::beans;
constexpr int room_card_fund = 1001;

// Texts are UTF-8. The defaults are what a new player starts with.
struct User {
    int id = 0;
    std::string account;
    std::string password;  // as it is: the logon reply has to carry it
    std::string session;   // empty until the first logon
    std::string nickname;
    std::string phone;
    std::int64_t sex = 1;
    std::int64_t face = 0;
    std::int64_t rights = right_bit::full_version;
    std::int64_t gold = 10000;
    std::int64_t bank = 0;
    std::int64_t ingot = 10;
    std::int64_t charm = 0;
    std::int64_t beans = 100;
    std::int64_t red_packet = 0;  // in fen
    std::int64_t praise = 0;
    std::int64_t experience = 0;
    std::int64_t pay_count = 0;
    std::int64_t logon_count = 0;
    std::int64_t gold_shares = 3;  // relief claims left
    std::int64_t beans_shares = 3;
};

}  // namespace sandbox
