# The time that every date and file time in the packages is taken from, as
# reproducible builds define SOURCE_DATE_EPOCH: the environment's value when it
# is set; else the commit time of a git checkout of the sources; else, in a
# `git archive` copy, the commit time that git wrote into source-date-epoch;
# else the date of the newest entry of the changelog.
#
# include() it and call dorvane_source_date_epoch(VAR SOURCE_DIR), or run
#   cmake -DSOURCE_DIR=... -P SourceDateEpoch.cmake
# which prints the value.

function(dorvane_source_date_epoch out source_dir)
    if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
        set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
        return()
    endif()

    # Only when the sources are the top of a checkout: a copy of them that lies
    # inside some other checkout must not take that one's commit time.
    find_program(DORVANE_GIT git)
    if(DORVANE_GIT)
        execute_process(COMMAND "${DORVANE_GIT}" -C "${source_dir}" rev-parse --show-toplevel
                        OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0)
            file(REAL_PATH "${top}" top)
            file(REAL_PATH "${source_dir}" source_real)
        endif()
        if(status EQUAL 0 AND top STREQUAL source_real)
            execute_process(COMMAND "${DORVANE_GIT}" -C "${source_dir}" log -1 --format=%ct
                            OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE
                            RESULT_VARIABLE status ERROR_QUIET)
            if(status EQUAL 0 AND time MATCHES "^[0-9]+$")
                set(${out} "${time}" PARENT_SCOPE)
                return()
            endif()
        endif()
    endif()

    # `git archive` replaces the placeholder in this file by the commit time
    # (export-subst in .gitattributes).
    file(STRINGS "${source_dir}/packaging/source-date-epoch" time LIMIT_COUNT 1)
    if(time MATCHES "^[0-9]+$")
        set(${out} "${time}" PARENT_SCOPE)
        return()
    endif()

    # The changelog's newest entry ends with its date: " -- NAME <MAIL>  DATE".
    file(STRINGS "${source_dir}/packaging/changelog" trailers REGEX "^ -- ")
    list(GET trailers 0 trailer)
    string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
    execute_process(COMMAND date -u -d "${date}" +%s
                    OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT time MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No source date: no git checkout, and no date in the changelog's line '${trailer}'")
    endif()
    set(${out} "${time}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    dorvane_source_date_epoch(epoch "${SOURCE_DIR}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${epoch}")
endif()
