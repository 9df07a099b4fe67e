# Compiles a scratch file that includes HEADER with the include folders of one layer, and passes when the outcome is
# EXPECT: "compiles", or "missing" when the compiler cannot find the header at all (any other error fails).
# cmake -DCOMPILER=... -DFOLDERS=a|b|c -DHEADER=core/x.h -DEXPECT=compiles|missing -DSCRATCH=dir -DCASE=name -P include_check.cmake
string(REPLACE "|" ";" folders "${FOLDERS}")
list(TRANSFORM folders PREPEND "-I")
# One scratch file for each case, since the cases run side by side.
string(MAKE_C_IDENTIFIER "${CASE}" name)
set(scratch "${SCRATCH}/${name}.cpp")
file(WRITE "${scratch}" "#include \"${HEADER}\"\n")
execute_process(COMMAND "${COMPILER}" -std=c++20 -fsyntax-only ${folders} "${scratch}"
                RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(EXPECT STREQUAL "compiles")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${HEADER} should compile here:\n${errors}")
    endif()
elseif(EXPECT STREQUAL "missing")
    string(FIND "${errors}" "${HEADER}: No such file or directory" missing)
    if(result EQUAL 0 OR missing EQUAL -1)
        message(FATAL_ERROR "${HEADER} should not be found here:\n${errors}")
    endif()
else()
    message(FATAL_ERROR "EXPECT is compiles or missing, not ${EXPECT}")
endif()
