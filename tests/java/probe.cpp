// Lets the Java test call the hall's functions and see what they heard.
#include <functional>
#include <map>

#include "core/host/host.h"
#include "core/host/java_text.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/app/director.h"
#include "engine/base/notification_center.h"
#include "engine/widgets/edit_box.h"
#include "engine/widgets/layout.h"

namespace {

using namespace hall;
using tools = class_tools;

// Ten bytes of UTF-8 but four UTF-16 units in Java: two characters of three bytes each, and one of
// four bytes that becomes a surrogate pair. A conversion that handles only the shorter forms would
// show up here.
const std::string text = "你好😀";
// Shared by the callbacks below, which append to it, and by take_heard, which empties it. Entries
// end with a semicolon, so their order and number can be read from one string.
std::string heard;

void hear(const std::string& what) { heard += what + ';'; }

// The name is captured by value because the callback may run long after this function has
// returned. With the name "url", code 0 and answer "ok" it adds "url 0 ok;".
tools::host_callback noting(const std::string& name) {
    return [name](int code, const std::string& answer) { hear(name + ' ' + std::to_string(code) + ' ' + answer); };
}

// Gives the back key an effect that can be observed from outside: it ends the director.
struct ending_layer : TouchGroup {
    void keyBackClicked() override { Director::instance().end(); }
};

// Puts a scene of its own in place of the running one and redirects the hall's events into the
// heard text. It has to run before any probe whose result depends on these observers.
void take_over() {
    auto* layer = make<ending_layer>();
    layer->setKeypadEnabled(true);
    auto* ground = Layout::create();
    ground->setSize(visible_size());
    ground->setBackgroundColor({0, 255, 0});
    layer->addChild(ground);
    auto* box = EditBox::create({200, 40});
    box->setPosition({100, visible_size().height - 20});
    box->setDelegate([](EditBox* edited, EditEvent event) {
        // Only the end of editing is noted, so the text is added once and not again for other edit
        // events.
        if (event == EditEvent::returned) hear(edited->getText());
    });
    layer->addChild(box);
    auto* scene = Scene::create();
    scene->addChild(layer);
    Director::instance().replaceScene(scene);

    auto& centre = NotificationCenter::instance();
    centre.addObserver(notification::app_delegate, {layer, [](const Notification& event) { hear(event.text); }});
    centre.addObserver(notification::come_to_foreground, {layer, [] { hear("graphics"); }});
    // This replaces the whole mask, so sharing through WeChat is the one module left switched on.
    get_share_global_data()->module_mask = module_bit::share_wechat;
    get_share_global_data()->return_to_logon = [] { hear("logon scene"); };
}

// The three payment probes differ only in the channel. The order carries the non-ASCII text, so it
// has to survive the way to the host as well. The result reaches Java as "1" or "0".
bool pay(payment_channel channel) { return hand_over_payment(channel, {"no-1", "p6", text, 6, 1001, 0}); }

// Answers one number per channel, each followed by a space, in the order of the list. Outcomes of
// 1, 0 and 2 would read "1 0 2 ", so changing the order changes what the Java side must expect.
std::string take_payments() {
    std::string results;
    for (const auto channel : {payment_channel::alipay, payment_channel::weixinpay, payment_channel::channel}) {
        results += std::to_string(static_cast<int>(host_answers::take_payment(channel))) + ' ';
    }
    return results;
}

std::string take_heard() {
    // The update comes before the reading, so whatever it delivers is part of this answer. The
    // exchange then empties the text, and the next answer starts from nothing.
    tools::on_update();
    return std::exchange(heard, {});
}

void make_many_calls() {
    // A thousand passes inside a single native call. JNI local references normally live until such
    // a call returns, so any that the host calls fail to release would pile up here.
    for (int i = 0; i < 1000; ++i) tools::send_sms(tools::get_udid(), text);
}

// Any function without arguments, with its result as a text.
struct probe {
    // The constructor is deliberately implicit in use: it lets the map below take plain function
    // pointers and lambdas alike.
    template <class F>
    probe(F function)
        : run([function]() -> std::string {
              // The branches must be chosen at compile time, because std::to_string and the return
              // of a text would not compile for a function that returns nothing.
              if constexpr (std::is_void_v<decltype(function())>) {
                  return function(), "";
              } else if constexpr (std::is_integral_v<decltype(function())>) {
                  // Booleans count as integral, so they arrive as "1" or "0". Anything that is
                  // neither void nor integral must convert to std::string.
                  return std::to_string(function());
              } else {
                  return function();
              }
          }) {}

    std::function<std::string()> run;
};

// The keys are the names the Java test passes in, so renaming one means changing both sides.
const std::map<std::string, probe> probes = {
    {"take_over", take_over},
    {"heard", take_heard},
    {"payments", take_payments},
    {"many_calls", make_many_calls},
    {"show_messagebox",
     [] {
         tools::show_messagebox(
             text, "提示", 1, [] { hear("ok"); }, [] { hear("cancel"); });
     }},
    {"get_package_name", tools::get_package_name},
    {"get_udid", tools::get_udid},
    {"get_device_name", tools::get_device_name},
    {"get_phone_number", tools::get_phone_number},
    {"get_wifi_status", tools::get_wifi_status},
    {"get_curr_battery", tools::get_curr_battery},
    {"get_install_status", [] { return tools::get_install_status("a.b"); }},
    {"bool_install_plugin", tools::bool_install_plugin},
    {"get_plugin_version", tools::get_plugin_version},
    {"storage_key_size", [] { return get_host().get_storage_key().size(); }},
    {"send_sms", [] { return tools::send_sms("10086", text); }},
    {"open_url", [] { return tools::open_url("http://a"); }},
    {"show_url", [] { return tools::show_url("http://b"); }},
    {"run_url", [] { return tools::run_url("http://c", noting("url")); }},
    {"copy_to_pasteboard",
     [] {
         // The explicit length is needed: without it the string would stop at the embedded zero
         // after "a". All four bytes go out, including the last, which is not valid UTF-8.
         return tools::copy_to_pasteboard({"a\0b\xFF", 4});
     }},
    {"read_from_pasteboard", tools::read_from_pasteboard},
    {"delete_file", [] { tools::delete_file("a\\b/"); }},
    {"delete_files_from_directory", [] { tools::delete_files_from_directory("games/", "list.xml"); }},
    {"channel_init", [] { return tools::channel_init(noting("init")); }},
    {"channel_login", [] { return tools::channel_login(noting("login")); }},
    {"channel_logout", [] { return tools::channel_logout(noting("logout")); }},
    {"channel_change_login", tools::channel_change_login},
    {"channel_wechat_login", [] { return tools::channel_wechat_login(noting("wechat")); }},
    {"umeng_init", [] { return tools::umeng_init(1001, 0x20001); }},
    {"share_wechat", [] { return tools::share_wechat("title", text, "icon.png", "http://d", 1); }},
    {"share_wechat_image", [] { return tools::share_wechat_image("a.png", 0, noting("share")); }},
    {"create_custom_image", [] { return tools::create_custom_image(240, 120, noting("image")); }},
    {"start_audio_record", tools::start_audio_record},
    {"finish_audio_record", [] { return tools::finish_audio_record(); }},
    {"pay_alipay", [] { return pay(payment_channel::alipay); }},
    {"pay_weixinpay", [] { return pay(payment_channel::weixinpay); }},
    {"channel_pay", [] { return pay(payment_channel::channel); }},
};

}  // namespace

// The JVM finds this function by its name, made of package, class and method, so it must keep C
// linkage and follow any renaming in Java. The name is looked up with at(), which throws for a key
// that is not in the map.
extern "C" JNIEXPORT jstring JNICALL Java_hall_JavaHostTest_probe(JNIEnv* env, jclass, jstring function) {
    return to_java(env, probes.at(from_java(env, function)).run());
}
