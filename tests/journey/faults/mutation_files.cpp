// The configuration archives, the packages' manifests, archives and tables, and the other downloads.
#include "account/profile/ui_user_center.h"
#include "account/rewards/ui_redpacket_hint.h"
#include "core/protocol/archive_receiver.h"
#include "core/store/config_readers.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/update/game_update.h"
#include "engine/base/text.h"
#include "engine/io/file_utils.h"
#include "game/chat/ui_game_chat_talk.h"
#include "game/room/game_room.h"
#include "journey/faults/mutation_cases.h"
#include "lobby/entry/command_bus.h"
#include "lobby/home/scene_room.h"
#include "lobby/private_room/ui_private_room.h"
#include "lobby/red_packet/layer_redpacket.h"
#include "sandbox/base/tools.h"
#include "shop/offers/ui_first_shop.h"
#include "shop/offers/ui_simple_shop.h"
#include "shop/vip/ui_vip_shop.h"
#include "shop/window/ui_shop.h"
#include "ui/kit/stage.h"
#include "ui/widgets/ui_custom_image.h"

namespace test {
namespace {

using namespace hall;

constexpr int game_id = 101;

void build_lobby_anew(MutationStage& stage) {
    Director::instance().replaceScene(scene_room::create());
    stage.step(0.02);
}

void open_configured_screen(MutationStage& stage) {
    const std::function<void()> screens[] = {
        [&] {
            UIShop::ShowTab(
                stage.run.pick(std::array{shop_tab::gold, shop_tab::ingot, shop_tab::prop, shop_tab::beans}));
        },
        [&] { UIUserCenter::ShowTab(stage.run.between(user_tab::profile, user_tab::props)); },
        [&] { post_task_command("open:" + std::to_string(stage.run.between(1, 15))); },
        [] { UIVipShop::ShowVipShop(true); },
        [] { UIFirstShop::ShowFirstShop(); },
        [] { UISimpleShop::ShowSimpleShop(product_kind::gold, 0); },
        [] { UIRedpacketHint::ShowRedpacketHint(); },
        [] { post_task_command("show:101101"); },
        [] { UIPrivateRoom::ShowPrivateRoom(true, game_id); },
        [] { layer_redpacket::ShowRedPacket(game_id); },
    };
    stage.run.pick(screens)();
}

// As at a logon, whose packets have a case of their own: the archives are read, and a lobby is built from them.
void with_configuration(MutationStage& stage) {
    ASSERT_TRUE(stage.enters_lobby());
    const std::string entries[] = {"1.json", format("%d.json", stage.store().get_kind_id()), "gamelist.json"};
    for (int id = 0; id < std::ssize(entries); ++id) {
        const auto path = archive_receiver::path_of(id), entry = entries[id];
        const auto valid = read_file(path), content = read_zip_entry(path, entry).value();
        stage.add_attack(format("archive %d", id), [=, &stage] {
            write_file(path, stage.noted(stage.mutator.archive(entry, content)));
            read_common_json_data();
            read_game_json_data();
            read_gamelist_json_data();
            write_file(path, valid);
            build_lobby_anew(stage);
            for (int screen = 0; screen < 2; ++screen) open_configured_screen(stage);
            return stage.store().get_curr_scene() == scene_id::lobby;
        });
    }
}

// Serves `mutant` once, and answers whether `fetch` ended after asking for it.
bool serves(MutationStage& stage, const Target& target, const std::string& mutant, const std::function<bool()>& fetch) {
    auto& faults = stage.sandbox.faults();
    const int before = faults.count(target);
    faults.add(target, Fault::reply(200, stage.noted(mutant)), 1);
    const bool arrived = fetch() && faults.count(target) > before;
    faults.clear(target);
    return arrived;
}

void updating_a_package(MutationStage& stage) {
    constexpr int package = 777;
    const std::string folder = "/download/games/777/", script = "main.lua";
    auto& packages = stage.sandbox.packages();
    const auto content = packages.file(game_id, script).value();
    for (const auto& name : {script, "deep/" + script}) packages.put(package, name, content);
    ASSERT_TRUE(stage.enters_lobby());

    const auto update = [&stage] {
        class_tools::delete_file(class_global_data::get_game_install_path(package));
        const auto ended = std::make_shared<bool>();
        get_share_game_update()->download_game(package, [ended] { *ended = true; });
        // Were it to go on for ever, so would the player's wait.
        const auto in_time = stage.player.waits_until([&] { return *ended; });
        EXPECT_TRUE(in_time);
        return static_cast<bool>(in_time);
    };
    // Whatever name the manifest gives, there is an archive with the right digest.
    stage.add_attack(url_kind(url_id::game_download), [=, &stage, manifest = packages.manifest(package).value()] {
        stage.sandbox.faults().add("/", Fault::reply(200, sandbox::zip(script, content)));
        const bool arrived = serves(stage, folder + "list.xml", stage.mutator.xml(manifest), update);
        stage.sandbox.faults().clear();
        return arrived;
    });
    stage.add_attack("package archive", [=, &stage] {
        return serves(stage, folder + script, stage.mutator.archive(script, content), update);
    });
}

// A table of an installed package, and the step that shows it.
void attack_table(MutationStage& stage, int package, const std::string& name, const std::function<bool()>& show) {
    const auto path = class_global_data::get_game_install_path(package) + name;
    ASSERT_TRUE(stage.player.waits_until([&] { return class_tools::file_exist(path); }));
    stage.add_attack(name, [=, &stage, valid = read_file(path)] {
        write_file(path, stage.noted(stage.mutator.json(valid)));
        return show();
    });
}

void with_notice_pages(MutationStage& stage) {
    ASSERT_TRUE(stage.enters_lobby());
    attack_table(stage, package::notice, "4000.json", [&stage] {
        build_lobby_anew(stage);
        stage.player.waits(0.1);
        return stage.store().get_curr_scene() == scene_id::lobby;
    });
}

void with_playground_layout(MutationStage& stage) {
    constexpr int playground_package = 6101;
    ASSERT_TRUE(stage.enters_lobby());
    taps(stage, {"logo_101.png", "高手对战场", "立即下载", "立即升级"});
    ASSERT_TRUE(stage.reaches_scene(scene_id::playground));
    attack_table(stage, playground_package, "playground/table.json", [&stage] {
        get_share_game_room()->set_game_playground_callback(nullptr);
        get_share_game_room()->close_game();
        return stage.store().get_curr_scene() == scene_id::playground;
    });
}

// Other players choose these bytes.
void with_heads_and_voices(MutationStage& stage) {
    ASSERT_TRUE(stage.enters_lobby());
    const auto& files = FileUtils::instance();
    const auto saved = [&stage](const std::string& path) {
        return stage.hurries_until([&] { return class_tools::file_exist(path); });
    };
    const RefPtr<UICustomImage> head = UICustomImage::create();
    const RefPtr<UIGameChatTalk> bubble = UIGameChatTalk::create();
    for (Node* node : std::initializer_list<Node*>{head, bubble}) {
        node->setPosition(visible_size().centre());
        ui::main_layer()->addChild(node, 1000);
    }
    stage.add_attack(url_kind(url_id::head_download),
                     [=, &stage, picture = *files.read("scene_room_new/btn_shop.png")] {
                         return serves(stage, Target::url(url_id::head_download), stage.mutator.bytes(picture), [&] {
                             const int user = stage.run.between(1, 1'000'000'000);
                             head->set_head(100, 100, user, 1, 0);
                             return saved(format("%shead/%d-1-small.png", stage.sandbox.writable().c_str(), user));
                         });
                     });
    stage.add_attack(url_kind(url_id::voice_download), [=, &stage, sound = *files.read("common/sound/award.mp3")] {
        return serves(stage, Target::url(url_id::voice_download), stage.mutator.bytes(sound), [&] {
            const auto voice = voice_message::of_recording(sandbox::md5(std::to_string(stage.run.bits())), 1);
            bubble->show_talk(voice, 0);
            bubble->play_talk();
            return saved(voice.cache_path());
        });
    });
}

}  // namespace

std::vector<MutationCase> file_cases() {
    return {
        {"CommonArchive", 800, {"archive 0"}, with_configuration},
        {"HallArchive", 800, {"archive 1"}, with_configuration},
        {"GameListArchive", 800, {"archive 2"}, with_configuration},
        {"Package", 3000, {url_kind(url_id::game_download), "package archive"}, updating_a_package},
        {"NoticePages", 200, {"4000.json"}, with_notice_pages},
        {"PlaygroundLayout", 200, {"playground/table.json"}, with_playground_layout},
        {"HeadsAndVoices",
         1500,
         {url_kind(url_id::head_download), url_kind(url_id::voice_download)},
         with_heads_and_voices},
    };
}

}  // namespace test
