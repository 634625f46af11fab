# SPDX-License-Identifier: GPL-3.0-or-later
# The version is set once, in project(); debian/changelog and the AppStream file's releases must
# follow it: the changelog's newest entry is that version, and the metainfo names the same
# releases as the changelog, newest first, each on the day of its changelog entry.
#
# Run by CTest as: cmake -DVERSION=... -DCHANGELOG=... -DMETAINFO=... -P check_versions.cmake

foreach(var VERSION CHANGELOG METAINFO)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_versions.cmake needs -D${var}=...")
    endif()
endforeach()

# Changelog entries: "telquinta (VERSION) ..." and later " -- Name <mail>  Day, DD Mon YYYY ...".
file(STRINGS ${CHANGELOG} changelog)
set(changelog_releases "")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
foreach(line IN LISTS changelog)
    if(line MATCHES "^telquinta \\(([^)]+)\\) ")
        set(entry_version ${CMAKE_MATCH_1})
    elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
        if(month LESS 10)
            set(month 0${month})
        endif()
        list(APPEND changelog_releases "${entry_version}@${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}")
    endif()
endforeach()
if(NOT changelog_releases)
    message(FATAL_ERROR "${CHANGELOG}: no entries found")
endif()

list(GET changelog_releases 0 newest)
string(REGEX REPLACE "@.*" "" newest_version ${newest})
if(NOT newest_version STREQUAL VERSION)
    message(FATAL_ERROR "debian/changelog's newest entry is ${newest_version}, "
                        "but project() sets version ${VERSION}")
endif()

file(READ ${METAINFO} metainfo)
string(REGEX MATCHALL "<release version=\"[^\"]+\" date=\"[^\"]+\"" release_tags "${metainfo}")
set(metainfo_releases "")
foreach(tag IN LISTS release_tags)
    string(REGEX MATCH "version=\"([^\"]+)\" date=\"([^\"]+)\"" _ "${tag}")
    list(APPEND metainfo_releases "${CMAKE_MATCH_1}@${CMAKE_MATCH_2}")
endforeach()
if(NOT metainfo_releases STREQUAL changelog_releases)
    message(FATAL_ERROR "The metainfo's releases (${metainfo_releases}) are not the changelog's "
                        "(${changelog_releases}); VERSION@DATE, newest first")
endif()
message(STATUS "Version ${VERSION}: project(), debian/changelog and metainfo agree "
               "(${changelog_releases})")
