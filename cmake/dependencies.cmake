find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(ZIP REQUIRED IMPORTED_TARGET minizip zlib)
pkg_check_modules(JSON REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)

find_library(LAME mp3lame REQUIRED)
find_library(TOLUA tolua++5.1 REQUIRED)
find_program(TOLUA_GENERATOR tolua++5.1 REQUIRED)

# Only the JDK's headers are used: the library is loaded by Java and never starts it.
find_package(Java REQUIRED COMPONENTS Runtime Development)
file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac)
cmake_path(APPEND javac .. .. OUTPUT_VARIABLE jdk)
cmake_path(NORMAL_PATH jdk OUTPUT_VARIABLE JAVA_HOME)
find_package(JNI REQUIRED OPTIONAL_COMPONENTS JVM)
