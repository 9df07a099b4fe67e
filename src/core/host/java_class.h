// Calls the static methods of one Java class, any of which may be missing or may throw.
#pragma once

#include <jni.h>

#include <string>
#include <variant>
#include <vector>

namespace hall {

// The signature follows from the arguments and the result. A method that throws is logged and has failed: it gives
// false, or else what a missing one gives. Only on threads that Java knows.
class class_java_class {
public:
    using arguments = std::vector<std::variant<int, std::string>>;

    class_java_class(JavaVM* machine, jclass java_class);
    ~class_java_class();
    class_java_class(const class_java_class&) = delete;
    class_java_class& operator=(const class_java_class&) = delete;

    // True when the method ran to its end.
    bool call_void(const char* name, const arguments& values = {}) const;
    bool call_bool(const char* name, bool when_missing, const arguments& values = {}) const;
    int call_int(const char* name, int when_missing) const;
    std::string call_text(const char* name, const std::string& when_missing, const arguments& values = {}) const;
    std::string call_bytes(const char* name) const;

    // A class that does not declare the native method is left as it is.
    void bind_native(const char* name, const char* signature, void* function) const;

private:
    class call;

    JNIEnv* environment() const;

    JavaVM* m_machine;
    jclass m_class;
};

}  // namespace hall
