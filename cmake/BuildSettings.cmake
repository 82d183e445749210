# Compiler settings that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The folders are static libraries that end up inside one loadable module, which must show the
# host nothing but its entry points.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# Headers are included by folder: "dsp/EQ.h", "vstgui/CFrame.h".
include_directories("${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/platform")

add_compile_options(-Wall -Wextra)

if(WIN32)
    add_compile_definitions(NOMINMAX)
    # The x87 unit would round differently from every other target.
    add_compile_options(-msse2 -mfpmath=sse)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A unique symbol would pin the plug-in in memory after the host has unloaded it.
    add_compile_options(-fno-gnu-unique)
endif()

if(FENWIX_SANITIZERS)
    add_compile_options(-fsanitize=${FENWIX_SANITIZERS} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${FENWIX_SANITIZERS})
endif()

if(FENWIX_FUZZERS)
    # Counters on every branch guide the fuzzers. Tracing comparisons too would put a call into every
    # loop over samples and pixels, also for the tests; dictionaries supply the magic words instead.
    add_compile_options(-fsanitize-coverage=inline-8bit-counters,pc-table)
endif()
