#include "core/host/java_class.h"

#include "core/host/java_text.h"
#include "engine/base/log.h"

namespace hall {
namespace {

constexpr const char* text_type = "Ljava/lang/String;";

bool clear_exception(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

// One call being made: its method, its arguments, and the frame that releases their local references.
class class_java_class::call {
public:
    call(const class_java_class& owner, const char* name, const char* result_type, const arguments& values)
        : env(owner.environment()), m_name(name) {
        m_framed = env && env->PushLocalFrame(static_cast<jint>(values.size()) + 1) == JNI_OK;
        if (m_framed && convert(values)) {
            method = env->GetStaticMethodID(owner.m_class, name, ('(' + m_types + ')' + result_type).c_str());
        }
        if (env) clear_exception(env);
    }
    ~call() {
        if (m_framed) env->PopLocalFrame(nullptr);
    }

    // The exception's message is not logged: it may quote an address.
    bool returned() const {
        if (!clear_exception(env)) return true;
        engine::log_info("the host's %s threw an exception", m_name);
        return false;
    }

    JNIEnv* const env;
    jmethodID method = nullptr;
    std::vector<jvalue> converted;

private:
    bool convert(const arguments& values) {
        for (const auto& value : values) {
            const auto* text = std::get_if<std::string>(&value);
            m_types += text ? text_type : "I";
            converted.push_back(text ? jvalue{.l = to_java(env, *text)} : jvalue{.i = std::get<int>(value)});
            if (env->ExceptionCheck()) return false;
        }
        return true;
    }

    const char* m_name;
    std::string m_types;
    bool m_framed = false;
};

class_java_class::class_java_class(JavaVM* machine, jclass java_class)
    : m_machine(machine), m_class(static_cast<jclass>(environment()->NewGlobalRef(java_class))) {}

class_java_class::~class_java_class() {
    if (auto* env = environment()) env->DeleteGlobalRef(m_class);
}

JNIEnv* class_java_class::environment() const {
    void* env = nullptr;
    return m_machine->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

bool class_java_class::call_void(const char* name, const arguments& values) const {
    const call made(*this, name, "V", values);
    if (!made.method) return false;
    made.env->CallStaticVoidMethodA(m_class, made.method, made.converted.data());
    return made.returned();
}

bool class_java_class::call_bool(const char* name, bool when_missing, const arguments& values) const {
    const call made(*this, name, "Z", values);
    if (!made.method) return when_missing;
    const bool result = made.env->CallStaticBooleanMethodA(m_class, made.method, made.converted.data());
    return made.returned() && result;
}

int class_java_class::call_int(const char* name, int when_missing) const {
    const call made(*this, name, "I", {});
    if (!made.method) return when_missing;
    const int result = made.env->CallStaticIntMethod(m_class, made.method);
    return made.returned() ? result : when_missing;
}

std::string class_java_class::call_text(const char* name, const std::string& when_missing,
                                        const arguments& values) const {
    const call made(*this, name, text_type, values);
    if (!made.method) return when_missing;
    const auto result = made.env->CallStaticObjectMethodA(m_class, made.method, made.converted.data());
    return made.returned() ? from_java(made.env, static_cast<jstring>(result)) : when_missing;
}

std::string class_java_class::call_bytes(const char* name) const {
    const call made(*this, name, "[B", {});
    if (!made.method) return {};
    const auto result = static_cast<jbyteArray>(made.env->CallStaticObjectMethod(m_class, made.method));
    if (!made.returned() || !result) return {};
    std::string bytes(made.env->GetArrayLength(result), '\0');
    made.env->GetByteArrayRegion(result, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

void class_java_class::bind_native(const char* name, const char* signature, void* function) const {
    const JNINativeMethod method{const_cast<char*>(name), const_cast<char*>(signature), function};
    auto* env = environment();
    env->RegisterNatives(m_class, &method, 1);
    clear_exception(env);
}

}  // namespace hall
