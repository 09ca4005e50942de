# velkaspor: the desktop program (Qt 6). velkaspor_program is the program
# assembled (its install routine), shared by main() and the program tests.
if(TARGET velkaspor_shell)
    find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
    add_library(velkaspor_program STATIC ${CMAKE_CURRENT_SOURCE_DIR}/install.cpp)
    target_include_directories(velkaspor_program PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(velkaspor_program PUBLIC velkaspor_shell velkaspor_runs velkaspor_reactions_pages
                          velkaspor_graphics_pages velkaspor_editors velkaspor_tables_pages)
    target_compile_options(velkaspor_program PRIVATE ${VELKASPOR_WARNINGS})
    add_executable(velkaspor ${CMAKE_CURRENT_SOURCE_DIR}/velkaspor_main.cpp)
    target_link_libraries(velkaspor PRIVATE velkaspor_program)
    target_compile_options(velkaspor PRIVATE ${VELKASPOR_WARNINGS})
endif()
