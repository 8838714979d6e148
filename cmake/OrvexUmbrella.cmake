# One header that brings in the whole public interface, made from the folders'
# headers so that a new header is part of it without anyone editing a list.
set(umbrella_text "// Generated at configure time: every public header of OrvexSDKKit.\n#pragma once\n")
list(SORT ORVEX_PUBLIC_HEADERS)
foreach(header IN LISTS ORVEX_PUBLIC_HEADERS)
  if(header MATCHES "\\.h$")
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
    string(APPEND umbrella_text "#include <OrvexSDKKit/${rel}>\n")
  endif()
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/include/OrvexSDKKit/OrvexSDKKit.h CONTENT "${umbrella_text}")
