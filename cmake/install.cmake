# Installation into a prefix (bin/, share/) and the Debian package.
# An installed program keeps the user's files in the user's data folder and
# reads the shipped files and masks from share/tagwisp.

include(GNUInstallDirs)

set(TAGWISP_ID org.tagwisp.tagwisp)
set(desktop_dir ${CMAKE_SOURCE_DIR}/resources/desktop)

install(TARGETS tagwisp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET tagwisp-render)
  install(TARGETS tagwisp-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/files ${CMAKE_SOURCE_DIR}/resources/masks
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tagwisp)
install(FILES ${CMAKE_SOURCE_DIR}/resources/palettes/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tagwisp/palettes)
if(EXISTS ${CMAKE_SOURCE_DIR}/resources/stopwords)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/stopwords DESTINATION ${CMAKE_INSTALL_DATADIR}/tagwisp)
endif()

install(FILES ${desktop_dir}/${TAGWISP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${TAGWISP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_dir}/${TAGWISP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

set(icon_root ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${desktop_dir}/icons/${size}x${size}/${TAGWISP_ID}.png
          DESTINATION ${icon_root}/${size}x${size}/apps)
  install(FILES ${desktop_dir}/icons/${size}x${size}/application-x-tagwisp-cloud.png
          DESTINATION ${icon_root}/${size}x${size}/mimetypes)
endforeach()
install(FILES ${desktop_dir}/${TAGWISP_ID}.svg DESTINATION ${icon_root}/scalable/apps)
install(FILES ${desktop_dir}/application-x-tagwisp-cloud.svg DESTINATION ${icon_root}/scalable/mimetypes)

# The licence, where Debian keeps a package's copyright.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tagwisp RENAME copyright)

# Manual pages, compressed as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_pages tagwisp)
if(TARGET tagwisp-render)
  list(APPEND man_pages tagwisp-render)
endif()
foreach(page IN LISTS man_pages)
  set(packed ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9nc ${desktop_dir}/${page}.1 > ${packed}
    DEPENDS ${desktop_dir}/${page}.1 VERBATIM)
  list(APPEND packed_pages ${packed})
endforeach()
add_custom_target(tagwisp_man_pages ALL DEPENDS ${packed_pages})
install(FILES ${packed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# cpack -G DEB
set(CPACK_PACKAGE_NAME tagwisp)
set(CPACK_PACKAGE_VENDOR "The Tagwisp developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-cloud maker with word-by-word editing")
set(CPACK_PACKAGE_DESCRIPTION "Tagwisp counts the words of a text, sizes them by frequency, \
colours them and lays them out in rows, at random or inside a mask shape. Each word of the \
cloud can then be edited on the canvas; clouds are kept as .twc documents and exported as \
pictures.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tagwisp developers <tagwisp@users.noreply.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found among the linked libraries: the X11
# platform plugin and a font for the default face.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)


if(TAGWISP_TESTS)
  add_test(NAME Install.PrefixLayoutAndUserFolder
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/check_install.sh ${CMAKE_BINARY_DIR})
endif()
