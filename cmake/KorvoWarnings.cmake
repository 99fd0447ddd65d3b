# Warnings as errors for our own code; attach with target_link_libraries(t PRIVATE korvo_warnings).
add_library(korvo_warnings INTERFACE)
target_compile_options(korvo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Werror)
