# Warnings of every target of the project; VEBRIN_WERROR makes them errors (CI).
option(VEBRIN_WERROR "Treat the warnings of the project's targets as errors" OFF)

function(vebrin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wpedantic)
  if(VEBRIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
