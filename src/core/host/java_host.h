// The host that is a Java program: every method is a static method of its helper class (docs/java-host.md).
#pragma once

#include <jni.h>

#include <memory>

#include "core/host/host.h"

namespace hall {

// Also binds the native callbacks that the helper class declares.
std::unique_ptr<class_host> make_java_host(JavaVM* machine, jclass helper);

}  // namespace hall
