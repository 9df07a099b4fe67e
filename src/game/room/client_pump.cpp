#include "game/room/client_pump.h"

#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "core/update/game_download.h"
#include "game/room/game_room.h"

namespace hall {

void update_common_clients(float seconds) {
    get_share_game_room()->update();
    get_share_global_data()->update();
    get_share_game_push()->update();
    get_share_game_download()->update(seconds);
}

}  // namespace hall
