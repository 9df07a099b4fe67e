#include "core/host/java_callbacks.h"

#include "core/host/host_answers.h"
#include "core/host/java_class.h"
#include "core/host/java_text.h"

namespace hall {
namespace {

template <answer_kind kind>
void JNICALL on_code_and_text(JNIEnv* env, jclass, jint code, jstring text) {
    host_answers::post(kind, code, from_java(env, text));
}

template <answer_kind kind>
void JNICALL on_code(JNIEnv*, jclass, jint code) {
    host_answers::post(kind, code);
}

template <payment_channel channel>
void JNICALL on_payment(JNIEnv* env, jclass, jstring text) {
    host_answers::post_payment(channel, from_java(env, text));
}

void JNICALL on_message_box(JNIEnv* env, jclass, jstring answer) {
    host_answers::post_message_box(from_java(env, answer));
}

void JNICALL ignore_answer(JNIEnv*, jclass, jint, jstring) {}

struct native_method {
    native_method(const char* name, void (*function)(JNIEnv*, jclass, jint, jstring))
        : name(name), signature("(ILjava/lang/String;)V"), address(reinterpret_cast<void*>(function)) {}
    native_method(const char* name, void (*function)(JNIEnv*, jclass, jint))
        : name(name), signature("(I)V"), address(reinterpret_cast<void*>(function)) {}
    native_method(const char* name, void (*function)(JNIEnv*, jclass, jstring))
        : name(name), signature("(Ljava/lang/String;)V"), address(reinterpret_cast<void*>(function)) {}

    const char *name, *signature;
    void* address;
};

}  // namespace

void bind_java_callbacks(const class_java_class& helper) {
    const native_method methods[] = {
        {"nativechannelinitcallback", on_code_and_text<answer_kind::channel_init>},
        {"nativechannellogincallback", on_code_and_text<answer_kind::channel_login>},
        {"nativechannellogoutcallback", on_code_and_text<answer_kind::channel_logout>},
        {"nativecreatecustomimagecallback", on_code_and_text<answer_kind::custom_image>},
        {"nativewechatlogincallback", on_code_and_text<answer_kind::wechat_login>},
        {"nativesharewechatcallback", on_code_and_text<answer_kind::wechat_share>},
        {"nativerunurlcallback", on_code<answer_kind::run_url>},
        {"nativechangeaccountcallback", on_code<answer_kind::account_change>},
        {"nativemessageboxcallback", on_message_box},
        {"nativechannelchangelogincallback", ignore_answer},
        {"nativealipaycallback", on_payment<payment_channel::alipay>},
        {"nativeweixinpaycallback", on_payment<payment_channel::weixinpay>},
        {"nativechannelpaycallback", on_payment<payment_channel::channel>},
    };
    for (const auto& method : methods) helper.bind_native(method.name, method.signature, method.address);
}

}  // namespace hall
