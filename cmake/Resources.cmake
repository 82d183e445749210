# fenwix_add_resources(<target> <type> <name> <file> [<type> <name> <file>]...)
#
# Makes an object library that holds the files as Win32 resources. Whichever executable or module
# links the target finds them with FindResourceA; a name made of digits is a resource number.
function(fenwix_add_resources target)
    set(remaining ${ARGN})
    set(entries)
    set(files)
    while(remaining)
        list(POP_FRONT remaining type name file)
        cmake_path(ABSOLUTE_PATH file)
        list(APPEND entries "${type}" "${name}" "${file}")
        list(APPEND files "${file}")
    endwhile()

    set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WriteResourceTable.cmake")
    set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
    add_custom_command(
        OUTPUT "${source}"
        COMMAND "${CMAKE_COMMAND}" "-DENTRIES=${entries}" "-DOUTPUT=${source}" -P "${script}"
        DEPENDS ${files} "${script}"
        COMMENT "Embedding the resources of ${target}"
        VERBATIM)
    add_library(${target} OBJECT "${source}")
    target_link_libraries(${target} PUBLIC fenwix_win32)
endfunction()
