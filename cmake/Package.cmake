# The installed layout and the Debian package.
#
#   P/bin/tavo, P/bin/tavo-script, P/bin/tavo-pdf    the programs
#   P/share/tavo/                                    their program directory: font, picture, help
#   P/share/man/man1/                                the manual pages
#   P/share/doc/tavo/                                README, licence, copyright, changelog.gz
#
# An installed program in P/bin takes P/share/tavo as its program directory (TAVO_INSTALL_*).

# The maintainer of the package, also the signature of its changelog entry: the project's
# developers, or whoever builds the package, by Debian's variables for the one who packages
# (DEBFULLNAME and DEBEMAIL, read when the build directory is configured first) or set
# with -DTAVO_PACKAGE_MAINTAINER="Name <address>".
set(maintainer "The tavo developers <developers@tavo-calendar.org>")
if("$ENV{DEBEMAIL}" MATCHES "<.*@.*>")
  set(maintainer "$ENV{DEBEMAIL}")
elseif(NOT "$ENV{DEBEMAIL}" STREQUAL "" AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(maintainer_help "Maintainer field of the Debian package: Name <address>")
set(TAVO_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING "${maintainer_help}")
# An address in a domain reserved for examples (RFC 2606) is a placeholder, such as an
# older build directory may hold: it gives way to the default.
if(TAVO_PACKAGE_MAINTAINER MATCHES "@([^>]*[.])?(example([.](com|net|org))?|invalid|localhost|test)>$")
  message(STATUS "TAVO_PACKAGE_MAINTAINER held a placeholder address; now ${maintainer}")
  set(TAVO_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING "${maintainer_help}" FORCE)
endif()
if(NOT TAVO_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "TAVO_PACKAGE_MAINTAINER must be \"Name <address>\", not \"${TAVO_PACKAGE_MAINTAINER}\"")
endif()

install(TARGETS tavo tavo-script tavo-pdf RUNTIME DESTINATION ${TAVO_INSTALL_BIN_DIR})
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian's documents of a package: the copyright file in the machine-readable format and
# the changelog of a native package, compressed without name or time stamp (gzip -9n) so
# that the package is the same from build to build.
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${changelog} @ONLY)
add_custom_command(
  OUTPUT ${changelog}.gz
  COMMAND gzip -9 -n -c ${changelog} > ${changelog}.gz
  DEPENDS ${changelog}
  COMMENT "Compressing the changelog")
add_custom_target(tavo_package_docs ALL DEPENDS ${changelog}.gz)
add_dependencies(tavo-run tavo_package_docs)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
# The programs are linked against the system's shared libraries (cmake/StaticLink.cmake):
# dpkg-shlibdeps finds the packages that hold them and their least versions. The terminfo
# entries of ncurses-base and the C.UTF-8 locale of libc-bin are on every Debian system.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TAVO_STATIC)
  message(STATUS "TAVO_STATIC is on: a package of this build would have statically linked "
                 "programs, which Debian refuses; make package configures the build without it")
endif()
# The print filter's monospaced font with every glyph of code page 437.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
