include(CMakePackageConfigHelpers)
install(TARGETS OrvexSDKKit EXPORT OrvexSDKKitTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(header IN LISTS ORVEX_PUBLIC_HEADERS)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
  get_filename_component(dir ${rel} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexSDKKit/${dir})
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/include/OrvexSDKKit/OrvexSDKKit.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexSDKKit)
install(DIRECTORY ${ORVEX_BUNDLE_DIR}/ DESTINATION ${CMAKE_INSTALL_LIBDIR}/${ORVEX_BUNDLE_NAME})
install(EXPORT OrvexSDKKitTargets NAMESPACE OrvexSDKKit::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvexSDKKit)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/OrvexSDKKitConfig.cmake.in
  ${CMAKE_BINARY_DIR}/OrvexSDKKitConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvexSDKKit)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/OrvexSDKKitConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/OrvexSDKKitConfig.cmake ${CMAKE_BINARY_DIR}/OrvexSDKKitConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvexSDKKit)
