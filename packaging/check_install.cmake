# SPDX-License-Identifier: GPL-3.0-or-later
# Checks installed trees: exactly the expected files, icons of the size their folder names, a menu
# entry whose Exec and Icon resolve inside the tree, and metainfo that finds its entry.
#
# Two ways to run it:
# - CTest installs the build into temporary trees and checks them:
#     cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DBINDIR=... -DDATADIR=...
#           -DMODULEDIR=... -DWITH_PROGRAM=ON|OFF -DAPPSTREAMCLI=... -P check_install.cmake
# - The autopkgtest checks the Debian package's files, copied into a tree of their own (with
#   /usr below PACKAGE_ROOT); the package adds the manual pages and its documentation:
#     cmake -DPACKAGE_ROOT=... -DAPP_ID=... -DAPPSTREAMCLI=... -P check_install.cmake

if(DEFINED PACKAGE_ROOT)
    set(BINDIR bin)
    set(DATADIR share)
    set(WITH_PROGRAM ON)
    # The library folder of the package's architecture, lib/<multiarch>.
    file(GLOB modules RELATIVE ${PACKAGE_ROOT}/usr ${PACKAGE_ROOT}/usr/lib/*/telquinta)
    if(NOT modules)
        message(FATAL_ERROR "Debian package: no folder usr/lib/<multiarch>/telquinta")
    endif()
    list(GET modules 0 MODULEDIR)
    set(required PACKAGE_ROOT APP_ID APPSTREAMCLI MODULEDIR)
else()
    set(required BUILD_DIR WORK_DIR APP_ID BINDIR DATADIR MODULEDIR WITH_PROGRAM APPSTREAMCLI)
endif()
foreach(var IN LISTS required)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_install.cmake needs -D${var}=...")
    endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/icon_sizes.cmake)

set(expected
    ${DATADIR}/applications/${APP_ID}.desktop
    ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
    ${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
foreach(size IN LISTS TELQUINTA_ICON_SIZES)
    list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
if(WITH_PROGRAM)
    list(APPEND expected ${BINDIR}/telquinta ${MODULEDIR}/telquinta_print_output.so
         ${MODULEDIR}/telquinta_sound_output.so)
endif()
if(DEFINED PACKAGE_ROOT)
    list(APPEND expected
         ${DATADIR}/doc/telquinta/changelog.gz
         ${DATADIR}/doc/telquinta/copyright
         ${DATADIR}/lintian/overrides/telquinta
         ${DATADIR}/man/de/man1/telquinta.1.gz
         ${DATADIR}/man/man1/telquinta.1.gz)
endif()
list(SORT expected)

# Checks one installed tree below ROOT (the prefix as seen on disk).
function(check_tree label root)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
    list(SORT found)
    if(NOT found STREQUAL expected)
        string(REPLACE ";" "\n  " found_text "${found}")
        string(REPLACE ";" "\n  " expected_text "${expected}")
        message(FATAL_ERROR
                "${label}: installed files differ.\nExpected:\n  ${expected_text}\n"
                "Found:\n  ${found_text}")
    endif()

    file(STRINGS ${root}/${DATADIR}/applications/${APP_ID}.desktop entry)
    set(icon "")
    set(exec "")
    foreach(line IN LISTS entry)
        if(line MATCHES "^Icon=(.*)$")
            set(icon ${CMAKE_MATCH_1})
        elseif(line MATCHES "^Exec=([^ ]+)")
            set(exec ${CMAKE_MATCH_1})
        endif()
    endforeach()
    if(NOT EXISTS ${root}/${DATADIR}/icons/hicolor/scalable/apps/${icon}.svg)
        message(FATAL_ERROR "${label}: the entry's Icon=${icon} has no scalable/apps/${icon}.svg")
    endif()
    foreach(size IN LISTS TELQUINTA_ICON_SIZES)
        set(png ${root}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${icon}.png)
        if(NOT EXISTS ${png})
            message(FATAL_ERROR "${label}: the entry's Icon=${icon} has no ${size}x${size} PNG")
        endif()
        # Width and height: the two big-endian words after the signature and the IHDR header.
        file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
        string(SUBSTRING ${header} 0 8 width)
        string(SUBSTRING ${header} 8 8 height)
        math(EXPR width "0x${width}")
        math(EXPR height "0x${height}")
        if(NOT width EQUAL size OR NOT height EQUAL size)
            message(FATAL_ERROR "${label}: ${png} is ${width} x ${height}, not ${size} x ${size}")
        endif()
    endforeach()
    if(NOT exec STREQUAL "telquinta")
        message(FATAL_ERROR "${label}: the entry's Exec=${exec} is not the program telquinta")
    endif()
    if(WITH_PROGRAM)
        execute_process(COMMAND test -x ${root}/${BINDIR}/${exec} RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "${label}: ${BINDIR}/${exec} is not executable")
        endif()
    endif()

    # Finds the metainfo's launchable desktop entry in the same tree.
    execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --strict ${root}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${label}: appstreamcli validate-tree failed")
    endif()
endfunction()

if(DEFINED PACKAGE_ROOT)
    check_tree("Debian package" ${PACKAGE_ROOT}/usr)
    return()
endif()

# A package build: DESTDIR with the usual prefix, as debhelper does it.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR}/destdir
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install with DESTDIR failed")
endif()
check_tree("DESTDIR, prefix /usr" ${WORK_DIR}/destdir/usr)

# A build of one's own into a prefix of one's choosing.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install with --prefix failed")
endif()
check_tree("--prefix" ${WORK_DIR}/prefix)

file(REMOVE_RECURSE ${WORK_DIR})
