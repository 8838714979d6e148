if(ORVEX_SANITIZE AND ORVEX_TSAN)
  message(FATAL_ERROR "ORVEX_SANITIZE and ORVEX_TSAN cannot be combined")
endif()
if(ORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ORVEX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  # GCC warns that ThreadSanitizer does not model the fences inside
  # Boost.Asio, and its instrumentation makes GCC's uninitialised-use analysis
  # see ghosts; with -Werror either would stop the race-finding build. The
  # ordinary builds keep both checks.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-tsan -Wno-maybe-uninitialized)
  endif()
  add_link_options(-fsanitize=thread)
endif()
