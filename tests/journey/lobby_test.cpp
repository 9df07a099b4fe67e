#include "core/store/global_data.h"
#include "support/journey.h"

namespace test {
namespace {

class Lobby : public Journey {};

TEST_F(Lobby, LeadsFromTheGamesToTheirRoomsAndBack) {
    ASSERT_TRUE(enters_lobby());
    EXPECT_TRUE(player.waits_for("classic.png"));
    player.saves_screen("lobby");
    player.tap("logo_101.png");
    EXPECT_TRUE(player.waits_for("新手入门场"));
    player.saves_screen("room_list");
    player.tap("btn_return_2.png");
    EXPECT_TRUE(player.waits_for("logo_101.png"));
}

}  // namespace
}  // namespace test
