# Outside libraries, found once for the whole tree.
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
if(KROJA_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Debian's Open CASCADE 7.6.3: the version check is exact and the imported targets carry no include path.
find_package(OpenCASCADE REQUIRED)
add_library(kroja_occt INTERFACE)
target_include_directories(kroja_occt SYSTEM INTERFACE
  ${OpenCASCADE_INCLUDE_DIR} ${CMAKE_SOURCE_DIR}/build-deps/occt-include)
target_link_libraries(kroja_occt INTERFACE
  TKernel TKMath TKG2d TKG3d TKGeomBase TKBRep TKGeomAlgo TKTopAlgo TKBO TKBool TKShHealing TKOffset)

find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO IMPORTED_TARGET cairo)
pkg_check_modules(LIBEDIT IMPORTED_TARGET libedit)

# civetweb: the HTTP and WebSocket server of krojacad --serve (Debian's libcivetweb-dev).
find_path(CIVETWEB_INCLUDE_DIR civetweb.h REQUIRED)
find_library(CIVETWEB_LIBRARY civetweb REQUIRED)
add_library(kroja_civetweb INTERFACE)
target_include_directories(kroja_civetweb SYSTEM INTERFACE ${CIVETWEB_INCLUDE_DIR})
target_link_libraries(kroja_civetweb INTERFACE ${CIVETWEB_LIBRARY} Threads::Threads)
