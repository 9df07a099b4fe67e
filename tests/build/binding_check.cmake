# The generated bindings reach the engine's objects only through the macros of engine/script/binding.h, which put every
# object into the script state's own boxes. This fails when a generated file calls a function of the generator's
# library that touches objects and is not redirected there, or no longer includes that header before its code.
# cmake -DSOURCE=<src folder> -DGENERATED=<folder of the generated files> -DLIBRARY_HEADER=<tolua++.h> -P binding_check.cmake

cmake_minimum_required(VERSION 3.25)

# What the generated code may call unredirected: module and function tables, plain numbers, booleans and errors, and
# the untyped values (void*, lua_Object) that the packages' wrappers take and ignore.
set(plain tolua_module tolua_beginmodule tolua_endmodule tolua_function tolua_variable tolua_error tolua_isnoobj
    tolua_isboolean tolua_toboolean tolua_pushboolean tolua_tonumber tolua_pushnumber tolua_isusertable
    tolua_isuserdata tolua_touserdata tolua_tovalue)

file(READ "${SOURCE}/engine/script/binding.h" binding)
string(REGEX MATCHALL "#define M?tolua_[a-z_]+" redirected "${binding}")
list(TRANSFORM redirected REPLACE "#define " "")

file(READ "${LIBRARY_HEADER}" library)
string(REGEX MATCHALL "TOLUA_API[^;(]*[ *]tolua_[a-z_]+ *\\(" api "${library}")
list(TRANSFORM api REPLACE ".*(tolua_[a-z_]+) *\\($" "\\1")
list(APPEND api Mtolua_new Mtolua_delete Mtolua_typeid)
list(LENGTH api api_count)
if(api_count LESS 40)
    message(FATAL_ERROR "found only ${api_count} functions in ${LIBRARY_HEADER}")
endif()

file(GLOB_RECURSE packages "${SOURCE}/*.pkg")
if(NOT packages)
    message(FATAL_ERROR "no packages below ${SOURCE}")
endif()
foreach(package IN LISTS packages)
    get_filename_component(name "${package}" NAME_WE)
    set(generated "${GENERATED}/${name}_binding.cpp")
    if(NOT EXISTS "${generated}")
        message(FATAL_ERROR "${package} has no generated ${generated}")
    endif()
    file(READ "${generated}" code)

    # The package's first include is the binding header, or a header whose first include it is.
    string(FIND "${code}" "#include \"tolua++.h\"" start)
    string(SUBSTRING "${code}" ${start} -1 rest)
    string(SUBSTRING "${rest}" 1 -1 rest)
    string(REGEX MATCH "#include \"([^\"]+)\"" first "${rest}")
    set(first "${CMAKE_MATCH_1}")
    if(NOT first STREQUAL "engine/script/binding.h")
        file(READ "${SOURCE}/${first}" included)
        string(REGEX MATCH "#include \"[^\"]+\"" inner "${included}")
        string(REGEX MATCH "#include \"engine/script/binding.h\"" direct "${included}")
        if(NOT direct OR NOT inner MATCHES "engine/script/binding.h|core/hall.h")
            message(FATAL_ERROR "${generated}: the first include, ${first}, does not bring engine/script/binding.h first")
        endif()
    endif()

    string(REGEX MATCHALL "M?tolua_[a-z_]+ *\\(" calls "${code}")
    list(TRANSFORM calls REPLACE " *\\($" "")
    list(REMOVE_DUPLICATES calls)
    foreach(call IN LISTS calls)
        if(call IN_LIST api AND NOT call IN_LIST redirected AND NOT call IN_LIST plain)
            message(FATAL_ERROR "${generated} calls ${call}, which binding.h does not redirect")
        endif()
    endforeach()
    foreach(needed tolua_cclass tolua_tousertype)
        if(NOT needed IN_LIST calls)
            message(FATAL_ERROR "${generated} never calls ${needed}: has the generator's output changed?")
        endif()
    endforeach()
endforeach()
