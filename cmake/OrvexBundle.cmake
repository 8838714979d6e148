# The framework's bundle: a folder beside the library holding its information
# property list and its resources.
set(ORVEX_BUNDLE_IDENTIFIER "com.quillfen.OrvexSDKKit" CACHE STRING "Identifier of the framework bundle")
set(ORVEX_BUNDLE_NAME OrvexSDKKit.bundle)
set(ORVEX_BUNDLE_DIR ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${ORVEX_BUNDLE_NAME})
configure_file(${CMAKE_SOURCE_DIR}/cmake/Info.plist.in ${CMAKE_BINARY_DIR}/Info.plist @ONLY)
file(GLOB_RECURSE ORVEX_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set(copy_resources)
if(ORVEX_RESOURCES)
  set(copy_resources COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${ORVEX_BUNDLE_DIR})
endif()
add_custom_target(OrvexSDKKitBundle ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVEX_BUNDLE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/Info.plist ${ORVEX_BUNDLE_DIR}/Info.plist
  ${copy_resources}
  DEPENDS ${ORVEX_RESOURCES} ${CMAKE_BINARY_DIR}/Info.plist
  COMMENT "Laying out ${ORVEX_BUNDLE_NAME}")
add_dependencies(OrvexSDKKit OrvexSDKKitBundle)
