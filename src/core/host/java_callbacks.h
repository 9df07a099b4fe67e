// The native methods through which a Java host answers, from any of its threads.
#pragma once

namespace hall {

class class_java_class;

// The helper class is the operator's setting, so Java cannot find them by their exported names.
void bind_java_callbacks(const class_java_class& helper);

}  // namespace hall
