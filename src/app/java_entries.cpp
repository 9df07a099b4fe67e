// What a Java host calls: the load entry and the native methods of hall.NativeHall (docs/java-host.md).
#include <jni.h>

#include "app/lifecycle.h"
#include "core/host/java_host.h"
#include "core/host/java_text.h"
#include "core/store/operator_settings.h"
#include "engine/app/director.h"
#include "engine/widgets/edit_box.h"

using namespace hall;

namespace {

// Java passes these as plain numbers, so the order is part of the interface: 0 is down, 1 up, 2
// move and 3 cancel. The same holds for key_code, where 2 is backspace.
enum touch_action { touch_down, touch_up, touch_move, touch_cancel };
enum key_code { key_back, key_menu, key_backspace, key_enter };

// These belong to the process, not to one run of the hall.
JavaVM* java_machine = nullptr;
// Also tells whether the hall is prepared: null before nativePrepare succeeds and after stop.
class_host* java_host = nullptr;  // never ended at exit, when Java may already be gone

// Only leaves the exception pending, and Java sees it once the native method returns, so callers
// return right away. If creating the exception raised another one, that one stays pending instead.
void throw_to_java(JNIEnv* env, const std::string& problem) {
    const auto type = env->FindClass("java/lang/IllegalStateException");
    const auto constructor = env->GetMethodID(type, "<init>", "(Ljava/lang/String;)V");
    const auto exception = env->NewObject(type, constructor, to_java(env, problem));
    if (!env->ExceptionCheck()) env->Throw(static_cast<jthrowable>(exception));
}

// The setting reaches FindClass unchanged, so it must use slashes, as in "java/lang/String".
std::string attach_helper_class(JNIEnv* env) {
    const auto& name = get_operator_settings().java_helper_class;
    const auto helper = env->FindClass(name.c_str());
    if (!helper) {
        // A failed FindClass leaves an exception pending, and throw_to_java could not make its own
        // JNI calls until that is cleared.
        env->ExceptionClear();
        return "operator.json: there is no Java class " + name;
    }
    // From here on the raw pointer owns the host, and stop deletes it.
    java_host = make_java_host(java_machine, helper).release();
    set_host(java_host);
    return {};
}

// The host goes last, since the scenes may still call it while they end. It is unset before it is
// deleted, so get_host never returns a dead object. A second call deletes null, which does
// nothing.
void stop() {
    lifecycle::stop();
    set_host(nullptr);
    delete std::exchange(java_host, nullptr);
}

void copy_frame(JNIEnv* env, jintArray pixels) {
    const auto frame = Director::instance().screenshot();
    // An array shorter than the frame raises ArrayIndexOutOfBoundsException in Java.
    env->SetIntArrayRegion(pixels, 0, static_cast<jsize>(frame.pixels.size()),
                           reinterpret_cast<const jint*>(frame.pixels.data()));
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* machine, void*) {
    // A JNIEnv is valid on its own thread only, while the machine can be kept and used to get one
    // on any thread.
    java_machine = machine;
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_hall_NativeHall_nativePrepare(JNIEnv* env, jclass, jstring resources, jstring data) {
    if (java_host) return throw_to_java(env, "the hall is already prepared");
    auto problem = lifecycle::prepare(from_java(env, resources), from_java(env, data));
    if (problem.empty()) problem = attach_helper_class(env);
    if (problem.empty()) return;
    // Undoes a half-finished preparation. java_host is null again, so Java may call nativePrepare
    // once more with other folders.
    stop();
    throw_to_java(env, problem);
}

// May be called again for a new surface. The size matters only for the launch, but a later call
// must still give a positive one.
JNIEXPORT void JNICALL Java_hall_NativeHall_nativeInit(JNIEnv* env, jclass, jint width, jint height) {
    if (!java_host) return throw_to_java(env, "nativePrepare must come first");
    if (width <= 0 || height <= 0) return throw_to_java(env, "the surface is empty");
    lifecycle::init_renderer(width, height);
}

// False means that the hall is not launched or has ended. While the animation is stopped it
// answers true and leaves the pixels as they were. With a null array the frame advances without
// being copied.
JNIEXPORT jboolean JNICALL Java_hall_NativeHall_nativeRender(JNIEnv* env, jclass, jintArray pixels) {
    if (!lifecycle::is_launched()) return false;
    auto& director = Director::instance();
    if (director.isAnimating()) {
        director.update();
        if (pixels) copy_frame(env, pixels);
    }
    return !director.hasEnded();
}

JNIEXPORT void JNICALL Java_hall_NativeHall_nativeTouch(JNIEnv*, jclass, jint action, jfloat x, jfloat y) {
    if (!lifecycle::is_launched()) return;
    auto& touches = Director::instance().touches();
    const auto point = Director::instance().toDesign({x, y});
    // An unknown action matches no case and is ignored.
    switch (action) {
        case touch_down: return touches.begin(point);
        case touch_up: return touches.end(point);
        case touch_move: return touches.move(point);
        case touch_cancel: return touches.cancel();
    }
}

JNIEXPORT void JNICALL Java_hall_NativeHall_nativeKey(JNIEnv*, jclass, jint key) {
    if (!lifecycle::is_launched()) return;
    // Back and menu go to the director even while a box is being edited. Backspace and enter need
    // a focused box and are dropped without one.
    if (key == key_back || key == key_menu) {
        Director::instance().pressKey(key == key_back ? Key::back : Key::menu);
    } else if (auto* box = EditBox::focused(); box && (key == key_backspace || key == key_enter)) {
        box->pressKey(key == key_backspace ? EditKey::backspace : EditKey::enter);
    }
}

JNIEXPORT jboolean JNICALL Java_hall_NativeHall_nativeIsEditing(JNIEnv*, jclass) {
    return lifecycle::is_launched() && EditBox::focused();
}

JNIEXPORT void JNICALL Java_hall_NativeHall_nativeText(JNIEnv* env, jclass, jstring text) {
    // Text that arrives after the box has lost its focus is dropped.
    if (lifecycle::is_launched() && EditBox::focused()) EditBox::focused()->insertText(from_java(env, text));
}

JNIEXPORT void JNICALL Java_hall_NativeHall_nativePause(JNIEnv*, jclass) { lifecycle::enter_background(); }
JNIEXPORT void JNICALL Java_hall_NativeHall_nativeResume(JNIEnv*, jclass) { lifecycle::enter_foreground(); }
// Clears java_host too, so that nativePrepare is accepted again.
JNIEXPORT void JNICALL Java_hall_NativeHall_nativeStop(JNIEnv*, jclass) { stop(); }
}
