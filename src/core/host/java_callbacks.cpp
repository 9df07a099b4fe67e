/*
 * Receives the Java helper's callbacks and leaves each result in host_answers, where the main
 * thread takes it later. Nothing is acted on here, because the calls may come from any Java
 * thread. bind_java_callbacks ties the functions to the helper class and has to run before Java
 * calls one of them.
 */
#include "core/host/java_callbacks.h"

#include "core/host/host_answers.h"
#include "core/host/java_class.h"
#include "core/host/java_text.h"

namespace hall {

extern "C" {

JNIEXPORT void JNICALL nativechannelinitcallback(JNIEnv* env, jclass, jint code, jstring text) {
    // The text is converted before posting, because a jstring is a local reference that ends with
    // this call.
    host_answers::post(answer_kind::channel_init, code, from_java(env, text));
}

JNIEXPORT void JNICALL nativechannellogincallback(JNIEnv* env, jclass, jint code, jstring text) {
    // Each kind has its own slot, so a login answer does not replace an init answer that is still
    // waiting.
    host_answers::post(answer_kind::channel_login, code, from_java(env, text));
}

JNIEXPORT void JNICALL nativechannellogoutcallback(JNIEnv* env, jclass, jint code, jstring text) {
    host_answers::post(answer_kind::channel_logout, code, from_java(env, text));
}

JNIEXPORT void JNICALL nativecreatecustomimagecallback(JNIEnv* env, jclass, jint code, jstring text) {
    host_answers::post(answer_kind::custom_image, code, from_java(env, text));
}

JNIEXPORT void JNICALL nativewechatlogincallback(JNIEnv* env, jclass, jint code, jstring text) {
    host_answers::post(answer_kind::wechat_login, code, from_java(env, text));
}

JNIEXPORT void JNICALL nativesharewechatcallback(JNIEnv* env, jclass, jint code, jstring text) {
    host_answers::post(answer_kind::wechat_share, code, from_java(env, text));
}

JNIEXPORT void JNICALL nativerunurlcallback(JNIEnv*, jclass, jint code) {
    // Java sends no text here, so the answer keeps the empty default of post.
    host_answers::post(answer_kind::run_url, code);
}

JNIEXPORT void JNICALL nativechangeaccountcallback(JNIEnv*, jclass, jint code) {
    host_answers::post(answer_kind::account_change, code);
}

JNIEXPORT void JNICALL nativemessageboxcallback(JNIEnv* env, jclass, jstring answer) {
    // Java sends a word instead of a code: "ok" is posted as 0 and "cancel" as 1.
    host_answers::post_message_box(from_java(env, answer));
}

// Hosts call it; the hall has no use for it.
JNIEXPORT void JNICALL nativechannelchangelogincallback(JNIEnv*, jclass, jint, jstring) {}

JNIEXPORT void JNICALL nativealipaycallback(JNIEnv* env, jclass, jstring text) {
    // Payments go to a flag of their own channel instead of an answer slot, so a result from here
    // cannot be taken for one of weixinpay.
    host_answers::post_payment(payment_channel::alipay, from_java(env, text));
}

JNIEXPORT void JNICALL nativeweixinpaycallback(JNIEnv* env, jclass, jstring text) {
    host_answers::post_payment(payment_channel::weixinpay, from_java(env, text));
}

JNIEXPORT void JNICALL nativechannelpaycallback(JNIEnv* env, jclass, jstring text) {
    host_answers::post_payment(payment_channel::channel, from_java(env, text));
}

}  // extern "C"

namespace {

// One row of the binding table. The constructor is chosen by the function's parameters and
// supplies the matching JNI signature, so the two cannot disagree. A function with any other
// parameter list does not compile until a constructor is added for it.
struct native_method {
    // The signature reads as an int and a String with no result. JNIEnv and jclass are not part of
    // it, as JNI passes them to every static native method.
    native_method(const char* name, void (*function)(JNIEnv*, jclass, jint, jstring))
        : name(name), signature("(ILjava/lang/String;)V"), address(reinterpret_cast<void*>(function)) {}
    native_method(const char* name, void (*function)(JNIEnv*, jclass, jint))
        : name(name), signature("(I)V"), address(reinterpret_cast<void*>(function)) {}
    native_method(const char* name, void (*function)(JNIEnv*, jclass, jstring))
        : name(name), signature("(Ljava/lang/String;)V"), address(reinterpret_cast<void*>(function)) {}

    // The texts are not copied, so they must outlive the row, as string literals do.
    const char *name, *signature;
    void* address;
};

}  // namespace

void bind_java_callbacks(const class_java_class& helper) {
    // The names must match the helper's native declarations. The empty
    // nativechannelchangelogincallback is listed too, because Java raises UnsatisfiedLinkError
    // when it calls a native method that has no function. For the same reason a new callback needs
    // its own row here.
    const native_method methods[] = {
        {"nativechannelinitcallback", nativechannelinitcallback},
        {"nativechannellogincallback", nativechannellogincallback},
        {"nativechannellogoutcallback", nativechannellogoutcallback},
        {"nativecreatecustomimagecallback", nativecreatecustomimagecallback},
        {"nativewechatlogincallback", nativewechatlogincallback},
        {"nativesharewechatcallback", nativesharewechatcallback},
        {"nativerunurlcallback", nativerunurlcallback},
        {"nativechangeaccountcallback", nativechangeaccountcallback},
        {"nativemessageboxcallback", nativemessageboxcallback},
        {"nativechannelchangelogincallback", nativechannelchangelogincallback},
        {"nativealipaycallback", nativealipaycallback},
        {"nativeweixinpaycallback", nativeweixinpaycallback},
        {"nativechannelpaycallback", nativechannelpaycallback},
    };
    for (const auto& method : methods) helper.bind_native(method.name, method.signature, method.address);
}

}  // namespace hall
