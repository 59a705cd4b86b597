# Manual pages, written in scdoc (Debian package scdoc) next to the program they describe:
# NAME.SECTION.scd in English and NAME.SECTION.vi.scd in Vietnamese. The build turns each into a
# compressed page, fails on any warning man gives for it, and installs the two into the English
# and the Vietnamese manual, so that `man NAME` shows the reader's language.
find_program(TRACNGHIEM_SCDOC scdoc REQUIRED)

# tracnghiem_add_man_page(NAME SECTION): the pages of NAME, from the calling folder.
function(tracnghiem_add_man_page name section)
    set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/build-man-page.sh")
    set(pages)
    foreach(language en vi)
        if(language STREQUAL "en")
            set(source "${CMAKE_CURRENT_SOURCE_DIR}/${name}.${section}.scd")
            set(folder "man${section}")
        else()
            set(source "${CMAKE_CURRENT_SOURCE_DIR}/${name}.${section}.${language}.scd")
            set(folder "${language}/man${section}")
        endif()
        set(page "${CMAKE_CURRENT_BINARY_DIR}/man/${folder}/${name}.${section}.gz")
        add_custom_command(OUTPUT "${page}"
            COMMAND sh "${script}" "${TRACNGHIEM_SCDOC}" "${source}" "${page}"
            DEPENDS "${source}" "${script}"
            COMMENT "Manual page ${folder}/${name}.${section}"
            VERBATIM)
        install(FILES "${page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/${folder}")
        list(APPEND pages "${page}")
    endforeach()
    add_custom_target(${name}-man ALL DEPENDS ${pages})
endfunction()
