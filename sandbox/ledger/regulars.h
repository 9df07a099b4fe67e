// The sample players who keep a lone developer company: they agree to every application and answer every line.
#pragma once

#include "sandbox/ledger/friends.h"

namespace sandbox::regulars {

// Gives a new ledger the regulars, and the sample accounts a few of them as friends, with some lines.
void add_to(Ledger& ledger);

// A regular who is at hand. A few are always away, and do nothing.
bool is_present(const User& user);

std::string answer_to(const std::string& text);

}  // namespace sandbox::regulars
