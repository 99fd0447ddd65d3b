# Warnings as errors for our own code; attach with target_link_libraries(t PRIVATE korvo_warnings).
add_library(korvo_warnings INTERFACE)
target_compile_options(korvo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Werror)
# GCC 12 reports -Wrestrict inside std::string concatenation in optimised builds, a false
# positive of the compiler (its bug 105329); it stays a warning there, not an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(korvo_warnings INTERFACE -Wno-error=restrict)
endif()
