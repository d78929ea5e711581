# The installed layout and the Debian package.
#
#   P/bin/tavo, P/bin/tavo-script, P/bin/tavo-pdf    the programs
#   P/share/tavo/                                    their program directory: font, picture, help
#   P/share/man/man1/                                the manual pages
#   P/share/doc/tavo/                                README and licence
#
# An installed program in P/bin takes P/share/tavo as its program directory (TAVO_INSTALL_*).

install(TARGETS tavo tavo-script tavo-pdf RUNTIME DESTINATION ${TAVO_INSTALL_BIN_DIR})
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(TAVO_PACKAGE_MAINTAINER "The tavo developers <tavo@example.org>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The tavo developers")
set(CPACK_PACKAGE_CONTACT ${TAVO_PACKAGE_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen calendar for the 80x25 text console")
# The extended description, as lines of the control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "tavo shows the calendar of any year from 0 to 9999 by the Gregorian rules,"
  "marks holidays and special days from a table of 25 date rules that a small"
  "text file can replace, browses months and years on the screen and prints four"
  "kinds of calendar: a year overview, a month in big letters, an appointment"
  "calendar and a desk calendar with a picture and a banner. Its user interface"
  "is German; it runs in a terminal of at least 80 x 25 cells."
  ""
  "Printouts go to a file or, one print job at a time, to a print command such"
  "as lp. tavo-pdf turns a print job into a PDF in an embedded monospaced font,"
  "for CUPS or a PDF file of its own."
  ""
  "tavo-script runs the same program with keys from a script and prints the"
  "screen as text, for tests and batch runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAVO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# tavo and tavo-script are linked statically (cmake/StaticLink.cmake) and need only what every
# Debian system has (the terminfo entries of ncurses-base, the C.UTF-8 locale of libc-bin);
# the shared libraries of anything linked dynamically are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The print filter's monospaced font with every glyph of code page 437.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
