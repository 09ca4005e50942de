# velkaspor: the desktop program (Qt 6), on the shell and platform layers
# and the subsystems built on the shell.
if(TARGET velkaspor_shell)
    find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
    add_executable(velkaspor ${CMAKE_CURRENT_SOURCE_DIR}/velkaspor_main.cpp)
    target_link_libraries(velkaspor PRIVATE velkaspor_shell velkaspor_runs velkaspor_reactions_pages velkaspor_graphics_pages velkaspor_editors velkaspor_tables_pages)
    target_compile_options(velkaspor PRIVATE ${VELKASPOR_WARNINGS})
endif()
