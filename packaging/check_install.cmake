# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into temporary trees and checks what lands there: exactly the expected files,
# a menu entry whose Exec and Icon resolve inside the tree, and metainfo that finds its entry.
#
# Run by CTest as: cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DBINDIR=... -DDATADIR=...
#                        -DWITH_PROGRAM=ON|OFF -DAPPSTREAMCLI=... -P check_install.cmake

foreach(var BUILD_DIR WORK_DIR APP_ID BINDIR DATADIR WITH_PROGRAM APPSTREAMCLI)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_install.cmake needs -D${var}=...")
    endif()
endforeach()

set(expected
    ${DATADIR}/applications/${APP_ID}.desktop
    ${DATADIR}/icons/hicolor/32x32/apps/${APP_ID}.png
    ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
    ${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
if(WITH_PROGRAM)
    list(APPEND expected ${BINDIR}/telquinta)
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
    foreach(icon_file 32x32/apps/${icon}.png scalable/apps/${icon}.svg)
        if(NOT EXISTS ${root}/${DATADIR}/icons/hicolor/${icon_file})
            message(FATAL_ERROR "${label}: the entry's Icon=${icon} has no hicolor/${icon_file}")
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

# A package build: DESTDIR with the usual prefix, as CPack does it.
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
