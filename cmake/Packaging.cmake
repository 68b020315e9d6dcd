# Installation of everything besides the executables (desktop entry, AppStream metainfo,
# icons, manual pages, licence files) and the Debian package that CPack makes of it
# (scripts/package.sh, or `cpack` in the build tree).
#
# Included at the end of the top-level CMakeLists.txt, once every target is known: the
# package's dependencies depend on whether the dialog `lexigril` is built.

# LEXIGRIL_APP_ID (cmake/BuildSettings.cmake) names the desktop entry, the metainfo file
# and the icons.

set(LEXIGRIL_PACKAGE_NAME lexigril)
set(_lexigril_data "${CMAKE_BINARY_DIR}/data")

# The web site goes into an XML file: escape what XML gives a meaning to.
string(REPLACE "&" "&amp;" LEXIGRIL_WEB_SITE_XML "${LEXIGRIL_WEB_SITE}")
string(REPLACE "<" "&lt;" LEXIGRIL_WEB_SITE_XML "${LEXIGRIL_WEB_SITE_XML}")
string(REPLACE ">" "&gt;" LEXIGRIL_WEB_SITE_XML "${LEXIGRIL_WEB_SITE_XML}")

set(LEXIGRIL_DESKTOP_FILE "${_lexigril_data}/${LEXIGRIL_APP_ID}.desktop")
set(LEXIGRIL_METAINFO_FILE "${_lexigril_data}/${LEXIGRIL_APP_ID}.metainfo.xml")
configure_file(res/desktop/lexigril.desktop.in "${LEXIGRIL_DESKTOP_FILE}" @ONLY)
configure_file(res/desktop/lexigril.metainfo.xml.in "${LEXIGRIL_METAINFO_FILE}" @ONLY)

install(FILES "${LEXIGRIL_DESKTOP_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${LEXIGRIL_METAINFO_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 32 48)
  install(FILES res/icons/lexigril-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${LEXIGRIL_APP_ID}.png)
endforeach()
install(FILES res/icons/lexigril.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LEXIGRIL_APP_ID}.svg)

# Manual pages, English in man1 and French in fr/man1, compressed as Debian wants them
# (gzip -9n: no name nor time stamp, so the result depends on the page alone).
find_program(LEXIGRIL_GZIP gzip REQUIRED)
set(LEXIGRIL_MAN_PAGES lexigril.1 lexigril-cli.1)
set(_lexigril_man_outputs)
foreach(lang IN ITEMS "" fr)
  if(lang STREQUAL "")
    set(src_dir "${CMAKE_SOURCE_DIR}/res/man")
    set(out_dir "${_lexigril_data}/man")
    set(dest ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    set(src_dir "${CMAKE_SOURCE_DIR}/res/man/${lang}")
    set(out_dir "${_lexigril_data}/man/${lang}")
    set(dest ${CMAKE_INSTALL_MANDIR}/${lang}/man1)
  endif()
  foreach(page IN LISTS LEXIGRIL_MAN_PAGES)
    add_custom_command(
      OUTPUT "${out_dir}/${page}.gz"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
      COMMAND sh -c "\"$0\" -9nc < \"$1\" > \"$2\"" "${LEXIGRIL_GZIP}" "${src_dir}/${page}" "${out_dir}/${page}.gz"
      DEPENDS "${src_dir}/${page}"
      COMMENT "Compressing manual page ${dest}/${page}"
      VERBATIM)
    list(APPEND _lexigril_man_outputs "${out_dir}/${page}.gz")
    install(FILES "${out_dir}/${page}.gz" DESTINATION ${dest})
  endforeach()
endforeach()
add_custom_target(lexigril_man_pages ALL DEPENDS ${_lexigril_man_outputs})

# Licence of the program and of the word list, relations and crossword data built into it.
set(LEXIGRIL_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${LEXIGRIL_PACKAGE_NAME})
install(FILES LICENSE res/mots.README res/hunspell-fr.copyright res/MPL-2.0 res/wfrench.copyright
              res/relations.README res/mythes-fr.copyright res/xmlittre.copyright
        DESTINATION ${LEXIGRIL_INSTALL_DOCDIR})
install(FILES res/crossword/README DESTINATION ${LEXIGRIL_INSTALL_DOCDIR} RENAME crossword.README)
# utf8proc is linked into lexigril-cli: its notice (MIT) goes with the program, as Debian
# ships it with the library.
if(NOT WIN32 AND EXISTS /usr/share/doc/libutf8proc-dev/copyright)
  install(FILES /usr/share/doc/libutf8proc-dev/copyright DESTINATION ${LEXIGRIL_INSTALL_DOCDIR}
          RENAME utf8proc.copyright)
endif()

# ---------------------------------------------------------------------------------------
# Debian package

string(REGEX REPLACE "^https?://([^/:]+).*$" "\\1" _lexigril_host "${LEXIGRIL_WEB_SITE}")
string(REGEX REPLACE "^www\\." "" _lexigril_host "${_lexigril_host}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LEXIGRIL_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lexigril")
set(CPACK_PACKAGE_HOMEPAGE_URL "${LEXIGRIL_WEB_SITE}")
set(CPACK_PACKAGE_CONTACT "Lexigril <contact@${_lexigril_host}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "French word finder for crossword solvers")
if(TARGET lexigril)
  set(_lexigril_programs "the dialog lexigril and its command-line twin lexigril-cli")
else()
  set(_lexigril_programs "the command-line program lexigril-cli")
endif()
set(CPACK_PACKAGE_DESCRIPTION
  "Lexigril looks up a crossword pattern in a built-in French word list of some
346,000 word forms: an exact word (maison), a word with holes where # stands
for one letter (ma#s#n), or the beginning of a word ended by * (mais*).
Up to 30 matching words are shown.

This package holds ${_lexigril_programs}.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LEXIGRIL_WEB_SITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
if(TARGET lexigril)
  # Qt loads its display back-end as a plug-in, which no library dependency names.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  # xdg-open opens the web site; the Qt translations put Qt's own texts in French.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
endif()

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build/" "/build-[^/]*/")

include(CPack)

if(LEXIGRIL_BUILD_TESTS)
  add_subdirectory(tests/packaging)
endif()
