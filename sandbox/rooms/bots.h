// The users that the room server plays itself.
#pragma once

namespace sandbox {

class Sandbox;

// The id of a bot that is in no room; a new user of the ledger when all are busy.
int idle_bot(Sandbox& sandbox);

}  // namespace sandbox
