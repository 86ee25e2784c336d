# Third-party libraries, as targets of the bn:: namespace:
#   bn::zlib  bn::minizip  bn::jpeg  bn::sqlite3  bn::expat
# Native: Debian's -dev packages (minizip compiled from Debian's zlib source package).
# Windows: zlib from libz-mingw-w64-dev; minizip and SQLite compiled here from the sources
# that scripts/build-deps.sh unpacked; libjpeg-turbo and expat built by that script.

set(_src ${BN_DEPS_DIR}/src)
set(_mingw ${BN_DEPS_DIR}/mingw)

foreach(_need zlib/contrib/minizip/unzip.c)
  if(NOT EXISTS ${_src}/${_need})
    message(FATAL_ERROR "Third-party sources missing under ${BN_DEPS_DIR}: run scripts/build-deps.sh first")
  endif()
endforeach()

if(WIN32)
  find_library(_zlib_a NAMES libz.a PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH REQUIRED)
  add_library(bn_zlib STATIC IMPORTED GLOBAL)
  set_target_properties(bn_zlib PROPERTIES IMPORTED_LOCATION ${_zlib_a})
else()
  find_package(ZLIB REQUIRED)
  add_library(bn_zlib INTERFACE IMPORTED GLOBAL)
  target_link_libraries(bn_zlib INTERFACE ZLIB::ZLIB)
endif()
add_library(bn::zlib ALIAS bn_zlib)

set(_mz ${_src}/zlib/contrib/minizip)
add_library(bn_minizip STATIC ${_mz}/ioapi.c ${_mz}/unzip.c $<$<BOOL:${WIN32}>:${_mz}/iowin32.c>)
target_include_directories(bn_minizip SYSTEM PUBLIC ${_mz})
target_compile_options(bn_minizip PRIVATE -w)
target_compile_definitions(bn_minizip PRIVATE NOCRYPT NOUNCRYPT)
target_link_libraries(bn_minizip PUBLIC bn::zlib)
add_library(bn::minizip ALIAS bn_minizip)

if(WIN32)
  if(NOT EXISTS ${_src}/sqlite3-amalgamation/sqlite3.c OR NOT EXISTS ${_mingw}/lib/libjpeg.a OR NOT EXISTS ${_mingw}/lib/libexpat.a)
    message(FATAL_ERROR "mingw dependencies missing under ${BN_DEPS_DIR}: run scripts/build-deps.sh first")
  endif()
  add_library(bn_sqlite3 STATIC ${_src}/sqlite3-amalgamation/sqlite3.c)
  target_include_directories(bn_sqlite3 SYSTEM PUBLIC ${_src}/sqlite3-amalgamation)
  target_compile_definitions(bn_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
  target_compile_options(bn_sqlite3 PRIVATE -w)

  add_library(bn_jpeg STATIC IMPORTED GLOBAL)
  set_target_properties(bn_jpeg PROPERTIES IMPORTED_LOCATION ${_mingw}/lib/libjpeg.a
    INTERFACE_INCLUDE_DIRECTORIES ${_mingw}/include)

  add_library(bn_expat STATIC IMPORTED GLOBAL)
  set_target_properties(bn_expat PROPERTIES IMPORTED_LOCATION ${_mingw}/lib/libexpat.a
    INTERFACE_INCLUDE_DIRECTORIES ${_mingw}/include INTERFACE_COMPILE_DEFINITIONS XML_STATIC)
else()
  find_package(SQLite3 REQUIRED)
  add_library(bn_sqlite3 INTERFACE)
  target_link_libraries(bn_sqlite3 INTERFACE SQLite::SQLite3)
  find_package(JPEG REQUIRED)
  add_library(bn_jpeg INTERFACE IMPORTED GLOBAL)
  target_link_libraries(bn_jpeg INTERFACE JPEG::JPEG)
  find_package(EXPAT REQUIRED)
  add_library(bn_expat INTERFACE IMPORTED GLOBAL)
  target_link_libraries(bn_expat INTERFACE EXPAT::EXPAT)
endif()
add_library(bn::sqlite3 ALIAS bn_sqlite3)
add_library(bn::jpeg ALIAS bn_jpeg)
add_library(bn::expat ALIAS bn_expat)
