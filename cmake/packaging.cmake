# What `cmake --install` lays out under the prefix, and the Debian package
# of that layout (`make deb`, CPack's DEB generator):
#   bin/dezaziv                          stripped
#   share/man/man1/dezaziv.1.gz          the manual page
#   share/doc/dezaziv/                   README, CHANGELOG.md, licence, copyright,
#                                        changelog.gz (the package's own, in the
#                                        Debian format), examples/ (the sample
#                                        station whole: its Msg/Bad.Sqd is
#                                        written by make_bad_sqd at the build,
#                                        Inbound/ and Outbound/ are there)
#   share/lintian/overrides/dezaziv      what lintian notes on purpose
include(GNUInstallDirs)

set(DEZAZIV_MAINTAINER "DEZAZIV developers <dezaziv@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

# The manual page carries the version; Debian ships manual pages gzipped.
configure_file(man/dezaziv.1 man/dezaziv.1 @ONLY)
add_custom_command(
  OUTPUT man/dezaziv.1.gz
  COMMAND gzip -9 -n -c man/dezaziv.1 > man/dezaziv.1.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/dezaziv.1
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  VERBATIM)
# SOURCE_DATE_EPOCH, where set, gives the date.
string(TIMESTAMP DEZAZIV_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/changelog.Debian.in doc/changelog @ONLY)
add_custom_command(
  OUTPUT doc/changelog.gz
  COMMAND gzip -9 -n -c doc/changelog > doc/changelog.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  VERBATIM)
add_custom_target(docs ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/dezaziv.1.gz
                                   ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)

# The program is installed stripped, whether or not --strip is given.
install(CODE "
  set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/dezaziv\")
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
                          --remove-section=.note \"\${installed}\" COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/dezaziv.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md CHANGELOG.md LICENSE packaging/copyright
              ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME dezaziv)

# The sample station's bad-message base is made from its description, as
# make demo makes it, so that a package user can run the scan on a copy.
set(sample_bad_sqd ${CMAKE_CURRENT_BINARY_DIR}/sample_station/Msg/Bad.Sqd)
add_custom_command(
  OUTPUT ${sample_bad_sqd}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/sample_station/Msg
  COMMAND make_bad_sqd ${CMAKE_CURRENT_SOURCE_DIR}/examples/station/bad_messages.txt
          ${sample_bad_sqd}
  DEPENDS make_bad_sqd ${CMAKE_CURRENT_SOURCE_DIR}/examples/station/bad_messages.txt
  VERBATIM)
add_custom_target(sample_station ALL DEPENDS ${sample_bad_sqd})
install(FILES ${sample_bad_sqd} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/station/Msg)
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/station/Inbound)
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/station/Outbound)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dezaziv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${DEZAZIV_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "area, limit and poll utilities for a FidoNet station")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "DEZAZIV keeps the files of a FidoNet mail station built around the Squish"
  "tosser, the Msged editor and a mailer such as binkd. Run after every toss,"
  "it finds the echo areas of homeless messages in the bad-message base and"
  "adds them to Squish.Cfg, Msged.Cfg and MAIL.BAT, ending with the exit code"
  "that tells the mail loop to toss again; it also lists, adds and removes"
  "areas, edits their message limits, writes poll and request files and polls"
  "the boss node at set times. The station's files stay in DOS form.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS binkd)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package)
include(CPack)

if(DEZAZIV_TESTS)
  add_test(NAME version COMMAND dezaziv --version)
  set_tests_properties(version PROPERTIES PASS_REGULAR_EXPRESSION "^dezaziv ${PROJECT_VERSION}\n$")
  add_test(NAME help COMMAND dezaziv --help)
  set_tests_properties(help PROPERTIES
    PASS_REGULAR_EXPRESSION "^DEZAZIV is a conglomeration of 8 separate programs"
    FAIL_REGULAR_EXPRESSION "Press ENTER")
  add_test(NAME man_page COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/man_page_test
                                 ${CMAKE_CURRENT_BINARY_DIR}/man/dezaziv.1)
  add_test(NAME systemd_units COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/systemd_units_test
                                      ${CMAKE_CURRENT_SOURCE_DIR}/examples/systemd)
  add_test(NAME deb_package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/deb_package_test
                                    ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_VERSION})
  add_test(NAME demo COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/demo_test
                            ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  add_test(NAME logrotate_example
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/logrotate_example_test
                   ${CMAKE_CURRENT_SOURCE_DIR}/examples/logrotate/dezaziv)
  set_tests_properties(systemd_units deb_package logrotate_example PROPERTIES SKIP_RETURN_CODE 77)
endif()
