/*
 * Checks the calls from the hall into its host application, and the answers coming back, against a
 * test host that records what it was asked. An answer is only stored when the host gives it; a
 * later update delivers it to the callback registered for its kind, and the callbacks here write
 * what they hear into one list. Further tests cover payment results, turning a recording into MP3,
 * and the limits on deleting files.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/host/host_files.h"
#include "core/host/wav_file.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/base/shared.h"
#include "support/test_host.h"

namespace {

using namespace hall;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

class HostTools : public testing::Test {
protected:
    // The body runs before the members are destroyed, so callbacks that still refer to the host or
    // the list find them alive during shutdown.
    ~HostTools() override { destroy_shared_objects(); }

    // Builds a callback that notes "name code text". An empty text leaves a trailing space, as in
    // "url -1 ".
    class_tools::host_callback noting(const std::string& name) {
        return [this, name](int code, const std::string& text) {
            heard.push_back(name + ' ' + std::to_string(code) + ' ' + text);
        };
    }

    test::TestHost host;
    std::vector<std::string> heard;
};

TEST_F(HostTools, AnswersComeOnceInSlotOrderToTheLatestCallback) {
    class_tools::run_url("http://a", noting("url"));
    class_tools::channel_login(noting("replaced"));
    // Takes the place of the callback registered just before, which must then hear nothing.
    class_tools::channel_login(noting("login"));
    get_share_global_data()->return_to_logon = [this] { heard.push_back("logon scene"); };
    // The answers are given in another order than the one they are heard in: login, then the
    // account change, then the url. Of the two login answers only the later one is delivered.
    host.answer(answer_kind::run_url, -1);
    host.answer(answer_kind::account_change, 0);
    host.answer(answer_kind::channel_login, 1, "first");
    host.answer(answer_kind::channel_login, 0, "second");
    host.answer(answer_kind::wechat_login, 0, "nobody asked");
    EXPECT_THAT(heard, IsEmpty());

    get_share_global_data()->update();
    // The WeChat answer came while nobody was registered and was dropped by the update, so
    // registering now does not bring it back.
    class_tools::channel_wechat_login(noting("too late"));
    get_share_global_data()->update();
    EXPECT_THAT(heard, ElementsAre("login 0 second", "logon scene", "url -1 "));
}

TEST_F(HostTools, AnAnswerDuringTheCallbackIsKeptAndADeadTargetHearsNone) {
    class_tools::channel_login([this] {
        // Registers again and gets its answer while the first callback is still running. Clearing
        // the slot after the call would lose both, so it has to be emptied before.
        class_tools::channel_login(noting("retry"));
        host.answer(answer_kind::channel_login, 0, "token");
    });
    auto* gone = new Ref;
    class_tools::create_custom_image(240, 240, {gone, [this] { heard.push_back("dead"); }});
    // Drops the only reference, so the target is gone before its answer arrives and the callback
    // must be skipped.
    gone->release();
    host.answer(answer_kind::channel_login, 1);
    host.answer(answer_kind::custom_image, 0);

    class_tools::on_update();
    class_tools::on_update();
    EXPECT_THAT(heard, ElementsAre("retry 0 token"));
}

TEST_F(HostTools, SharingNeedsItsModuleAndElseOnlyOpensWeChat) {
    // Without the module bit the text goes to the clipboard and WeChat is merely opened. The call
    // still returns true, but its callback is not kept, so the answer given below reaches nobody.
    EXPECT_TRUE(class_tools::share_wechat("title", "come and play", "icon", "link", 1, noting("never")));
    EXPECT_TRUE(class_tools::share_wechat_image("a.png", 0, noting("never")));
    EXPECT_EQ(host.clipboard, "come and play");
    EXPECT_THAT(host.opened_urls, ElementsAre("com.tencent.mm://", "com.tencent.mm://"));
    host.answer(answer_kind::wechat_share, 0);
    class_tools::on_update();

    auto* store = get_share_global_data();
    store->module_mask = module_bit::share_wechat;
    store->keyword = "hall";
    store->user_data.user_id = 7;
    // The placeholders are filled from the user id and the code argument, giving "u=7" and
    // "c=123456"; the keyword picks the icon file.
    store->private_share_url = "http://a/?u={USERID}&c={CODE}";
    EXPECT_TRUE(class_tools::share_wechat_private("join me", "123456", noting("share")));
    EXPECT_THAT(host.calls("share_wechat"),
                ElementsAre(ElementsAre("", "join me", "icon/hall.png", "http://a/?u=7&c=123456", "0")));
    host.answer(answer_kind::wechat_share, 0);
    class_tools::on_update();
    EXPECT_THAT(heard, ElementsAre("share 0 "));
}

TEST_F(HostTools, ArgumentsAreTidiedAndEmptyOnesNeverReachTheHost) {
    class_tools::delete_file("");
    // Backslashes become slashes and the trailing one goes, so the host sees "games/7".
    class_tools::delete_file("games\\7/");
    class_tools::delete_files_from_directory("games", "");
    class_tools::delete_files_from_directory("", "list.xml");
    class_tools::umeng_init(5, 0);
    // The mask is passed as its set bits, lowest first, each written as eight hexadecimal digits;
    // a mask of 0 gives an empty text.
    class_tools::umeng_init(5, 0x80020001);
    EXPECT_FALSE(class_tools::get_install_status(""));

    EXPECT_THAT(host.calls("delete_file"), ElementsAre(ElementsAre("games/7")));
    EXPECT_THAT(host.calls("delete_files_from_directory"), IsEmpty());
    EXPECT_THAT(host.calls("get_install_status"), IsEmpty());
    EXPECT_THAT(host.calls("umeng_init"),
                ElementsAre(ElementsAre("5", ""), ElementsAre("5", "00000001,00020000,80000000")));
}

TEST_F(HostTools, AnUndeliveredPaymentIsNotTheNextOrdersResult) {
    constexpr auto channel = payment_channel::alipay;
    // Left over from an earlier order. Handing over the next order must discard it, or it would be
    // taken for the result of "order-2".
    host_answers::post_payment(channel, "success");
    EXPECT_TRUE(hand_over_payment(channel, {"order-2"}));
    EXPECT_EQ(host_answers::take_payment(channel), payment_result::none);
    host.answer_payment("Success");
    // The capital letter makes the answer differ from "success", so it counts as failed. Taking a
    // result also clears it, hence none on the next call.
    EXPECT_EQ(host_answers::take_payment(channel), payment_result::failed);
    EXPECT_EQ(host_answers::take_payment(channel), payment_result::none);
}

TEST_F(HostTools, ARecordingBecomesAMonoMp3OfItsSoundAlone) {
    const auto path = class_tools::finish_audio_record();
    ASSERT_TRUE(path.ends_with("/sound.mp3"));
    const auto mp3 = test::read_file(path);
    ASSERT_GT(mp3.size(), 1000u);
    EXPECT_EQ(mp3.substr(0, 2), "\xFF\xF3");  // MPEG-2 layer III
    EXPECT_EQ(mp3[2] & 0x0C, 0);              // 22050 Hz
    EXPECT_EQ(mp3[3] & 0xC0, 0xC0);           // mono

    // Inserts an extra chunk after the 12 bytes of "RIFF", size and "WAVE": four of name, four of
    // length, three of data and one that pads to an even size. The same MP3 must come out, so the
    // chunk is skipped and not encoded as sound.
    host.recording.insert(12, std::string("LIST\3\0\0\0abc\0", 12));
    EXPECT_EQ(test::read_file(class_tools::finish_audio_record()), mp3);

    // 30 bytes end inside the header of the chunk after the inserted one, since 12 and 12 are
    // already used, so there is no sound to convert.
    host.recording.resize(30);
    EXPECT_EQ(class_tools::finish_audio_record(), "");
    EXPECT_FALSE(fs::exists(path)) << "the previous message must not be sent again";
    host.lack("finish_audio_record");
    EXPECT_EQ(class_tools::finish_audio_record(), "");
}

TEST(HostFiles, NothingOutsideTheRootIsDeleted) {
    const test::TempFolder folder;
    const auto root = folder / "data/";
    // "data2" begins with the root's own name, so comparing paths as plain text would take it to
    // lie inside.
    for (const auto* name : {"data/games/1/list.xml", "data/games/1/main.lua", "data/temp/a/b", "data2/list.xml"}) {
        test::write_file(folder / name, "x");
    }
    fs::create_directory_symlink(folder / "data2", root + "games/link");

    // These paths are the root itself in several spellings, places beside it, and files reached
    // through the link, whose real location is outside. None of them may be removed.
    for (const auto& path : {root, root + ".", root + "games/..", root + "../data", root + "../data2", folder / "data2",
                             root + "games/link/list.xml", root + "none/../games/link/list.xml"}) {
        host_files::remove(root, path);
    }
    host_files::remove_named(root, root + "games/link", "list.xml");
    // Goes down into the subfolders and removes list.xml there, but leaves main.lua and does not
    // follow the link.
    host_files::remove_named(root, root + "games", "list.xml");
    // Removes the link itself and not the folder it points to.
    host_files::remove(root, root + "games/link");
    host_files::remove(root, root + "temp");

    EXPECT_TRUE(fs::exists(folder / "data2/list.xml"));
    EXPECT_TRUE(fs::exists(root + "games/1/main.lua"));
    for (const auto* name : {"games/1/list.xml", "games/link", "temp"}) EXPECT_FALSE(fs::exists(root + name)) << name;
}

}  // namespace
