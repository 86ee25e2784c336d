# The skin archive that the first start unpacks: tools/skins/make_skins.py draws the picture
# skins and packs them with their list and settings; nothing of it is committed. Sets
# BN_SKIN_ARCHIVE (the ZIP), BN_SKIN_FOLDER (the unpacked layout, holding Dskin/) and the
# target bn_skin_archive; the contact sheet of every thumbnail goes to the build folder.
# BN_MAIN_SKIN_PICTURE is the first skin's background, the main window's own skin.
find_program(BN_PYTHON3 NAMES python3 REQUIRED)
find_program(BN_CONVERT NAMES convert REQUIRED)
find_program(BN_MONTAGE NAMES montage REQUIRED)
# A Chinese font for the names on the contact sheet (a host file, outside any cross sysroot).
find_file(BN_SKIN_FONT wqy-zenhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)

set(_skin_tool ${CMAKE_SOURCE_DIR}/tools/skins/make_skins.py)
set(BN_SKIN_FOLDER ${CMAKE_BINARY_DIR}/resources/skins CACHE INTERNAL "The unpacked skin archive")
set(BN_SKIN_ARCHIVE ${CMAKE_BINARY_DIR}/resources/skins.zip CACHE INTERNAL "The skin archive")
set(BN_MAIN_SKIN_PICTURE ${BN_SKIN_FOLDER}/Dskin/meadow/bk.jpg CACHE INTERNAL "The main window's skin picture")
set(_sheet ${CMAKE_BINARY_DIR}/skins_contact_sheet.png)
add_custom_command(
  OUTPUT ${BN_SKIN_ARCHIVE} ${_sheet} ${BN_MAIN_SKIN_PICTURE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${BN_SKIN_FOLDER}
  COMMAND ${BN_PYTHON3} ${_skin_tool} --out ${BN_SKIN_FOLDER} --zip ${BN_SKIN_ARCHIVE} --sheet ${_sheet}
    --convert ${BN_CONVERT} --montage ${BN_MONTAGE} --font ${BN_SKIN_FONT}
  DEPENDS ${_skin_tool}
  COMMENT "Drawing the picture skins and packing the skin archive"
  VERBATIM)
add_custom_target(bn_skin_archive ALL DEPENDS ${BN_SKIN_ARCHIVE})
