# hall_bindings(TARGET FOLDER) generates the tolua++ binding of every NAME.pkg below the folder and adds it to the
# target. Each defines `int tolua_NAME_open(lua_State*)`, and includes engine/script/binding.h before anything else.
function(hall_bindings target folder)
    set(types ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/binding_types.lua)
    file(GLOB_RECURSE packages CONFIGURE_DEPENDS ${folder}/*.pkg)
    foreach(package ${packages})
        get_filename_component(name ${package} NAME_WE)
        set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}_binding.cpp)
        add_custom_command(OUTPUT ${source}
                           COMMAND ${TOLUA_GENERATOR} -S -t -L ${types} -n ${name} -o ${source} ${package}
                           DEPENDS ${package} ${types} VERBATIM)
        set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "-w;-Wno-error;-O0")
        target_sources(${target} PRIVATE ${source})
    endforeach()
endfunction()
