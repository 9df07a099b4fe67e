// Texts to and from Java. They cross as UTF-16, since JNI's own "UTF" functions spoil emoji and abort on bad bytes.
#pragma once

#include <jni.h>

#include <string>

namespace hall {

// A local reference; null with an exception pending when memory runs out.
jstring to_java(JNIEnv* env, const std::string& text);
// Empty for null.
std::string from_java(JNIEnv* env, jstring text);

}  // namespace hall
