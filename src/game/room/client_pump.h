// The clients work on threads of their own; the running scene's timer delivers their news on the main thread.
#pragma once

namespace hall {

// Those that every scene needs: the room client, the host's answers, the push client and the downloader.
void update_common_clients(float seconds);

}  // namespace hall
