include(CMakePackageConfigHelpers)
# A sanitizer build needs the sanitizer runtimes loaded first in every program
# that links it, so a host could not start with it: refuse to install one.
if(ORVEX_SANITIZE OR ORVEX_TSAN)
  install(CODE "message(FATAL_ERROR \"This build of OrvexSDKKit is instrumented with sanitizers and is for the SDK's own tests only. Build the release library to install it:\n  cmake -S ${CMAKE_SOURCE_DIR} -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF\n  cmake --build build-release\n  cmake --install build-release --prefix <prefix>\")")
endif()
install(TARGETS OrvexSDKKit EXPORT OrvexSDKKitTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(header IN LISTS ORVEX_PUBLIC_HEADERS)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
  get_filename_component(dir ${rel} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexSDKKit/${dir})
endforeach()
install(FILES ${ORVEX_INCLUDE_ROOT}/OrvexSDKKit/OrvexSDKKit.h ${ORVEX_INCLUDE_ROOT}/OrvexSDKKit/OrvexSDKKitExport.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexSDKKit)
if(ORVEX_GTK)
  install(TARGETS OrvexSDKKitGtk EXPORT OrvexSDKKitGtkTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(header IN LISTS ORVEX_GTK_PUBLIC_HEADERS)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
    get_filename_component(dir ${rel} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexSDKKit/${dir})
  endforeach()
  install(FILES ${ORVEX_INCLUDE_ROOT}/OrvexSDKKit/OrvexSDKKitGtkExport.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexSDKKit)
  # A component of its own: find_package(OrvexSDKKit COMPONENTS Gtk).
  install(EXPORT OrvexSDKKitGtkTargets NAMESPACE OrvexSDKKit::
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvexSDKKit)
endif()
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
# For hosts that are not built with CMake. The file finds the prefix from its
# own place, so that the package works wherever `cmake --install --prefix`
# puts it; absolute install folders are written as they are.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(ORVEX_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH pc_to_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  set(ORVEX_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
endif()
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(ORVEX_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(ORVEX_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/OrvexSDKKit.pc.in ${CMAKE_BINARY_DIR}/OrvexSDKKit.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/OrvexSDKKit.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The test kit, component Testing: static libraries for test programs only
# (hosts never ship them), with their headers under <OrvexSDKKit/testing/...>.
# Headers that only the kit's sources include (detail/, and the software
# key's CBOR and libfido2 glue) stay in the source tree.
if(TARGET OrvexSDKKitTesting)
  set(ORVEX_TESTING_TARGETS OrvexSDKKitTesting)
  set(ORVEX_TESTING_GTEST_TARGETS)
  if(TARGET OrvexSDKKitTestingGTest)
    set(ORVEX_TESTING_GTEST_TARGETS OrvexSDKKitTestingGTest OrvexSDKKitTestingMain)
  endif()
  install(TARGETS ${ORVEX_TESTING_TARGETS} EXPORT OrvexSDKKitTestingTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Testing)
  install(EXPORT OrvexSDKKitTestingTargets NAMESPACE OrvexSDKKit::
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvexSDKKit COMPONENT Testing)
  file(GLOB testing_headers ${CMAKE_SOURCE_DIR}/testing/*.h)
  install(FILES ${testing_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexSDKKit/testing COMPONENT Testing)
  file(GLOB softkey_headers ${CMAKE_SOURCE_DIR}/testing/softkey/*.h)
  install(FILES ${softkey_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexSDKKit/testing/softkey
    COMPONENT Testing)
  set(ORVEX_TESTING_PC_FILES OrvexSDKKitTesting)
  if(ORVEX_TESTING_GTEST_TARGETS)
    install(TARGETS ${ORVEX_TESTING_GTEST_TARGETS} EXPORT OrvexSDKKitTestingGTestTargets
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Testing)
    install(EXPORT OrvexSDKKitTestingGTestTargets NAMESPACE OrvexSDKKit::
      DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OrvexSDKKit COMPONENT Testing)
    file(GLOB gtest_headers ${CMAKE_SOURCE_DIR}/testing/gtest/*.h)
    install(FILES ${gtest_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/OrvexSDKKit/testing/gtest
      COMPONENT Testing)
    list(APPEND ORVEX_TESTING_PC_FILES OrvexSDKKitTestingGTest)
  endif()
  foreach(pc IN LISTS ORVEX_TESTING_PC_FILES)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/${pc}.pc.in ${CMAKE_BINARY_DIR}/${pc}.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Testing)
  endforeach()
endif()
if(ORVEX_GTK)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/OrvexSDKKitGtk.pc.in ${CMAKE_BINARY_DIR}/OrvexSDKKitGtk.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/OrvexSDKKitGtk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
