# tessarin_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [GUI [SPLIT FILTER...]] [ENVIRONMENT VAR=VALUE ...])
# One GoogleTest executable, registered with CTest. Paths reach the tests at run time through
# the environment (read with TestPath, tests/common/testpaths.h), never as compile definitions:
# the objects then hold no folder of this checkout, and a clone elsewhere compiles them from
# ccache. ENVIRONMENT adds more, e.g. "PINDLE_PATH=$<TARGET_FILE:pindle>". The shared test main
# gives every test its own settings root (testhome.h); an executable with its own main calls
# InstallTestHomes itself.
# GUI: the executable builds its application object once in its own main; it runs offscreen as
# one CTest entry, since a process per test would build the application again for each test.
# SPLIT: the tests matching each GoogleTest filter run as an entry of their own (NAME_long1,
# ...) beside the others. Only GUI executables get moc and rcc.
function(tessarin_add_test name)
    cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;ENVIRONMENT;SPLIT" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ${T_GUI} AUTORCC ${T_GUI})
    if(TESSARIN_SANITIZE OR TESSARIN_FUZZ)
        # The code under test keeps -O1. The tests' own code, checked the same without
        # optimisation, then compiles in half the time.
        target_compile_options(${name} PRIVATE -O0)
    endif()
    target_link_libraries(${name} PRIVATE ${T_LIBS} tessarin_testmain tessarin_testcommon GTest::gtest)
    set(env "TESSARIN_CORPUS_DIR=${TESSARIN_CORPUS_DIR}"
            "TESSARIN_TEST_DATA_DIR=${PROJECT_SOURCE_DIR}/tests/data"
            "TESSARIN_CLI_PATH=$<TARGET_FILE:tessarin-cli>"
            ${T_ENVIRONMENT})
    if(T_GUI)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
        if(T_SPLIT)
            # Each long test (a GoogleTest filter) runs as an entry of its own, beside the rest,
            # instead of one after the other in one process.
            list(JOIN T_SPLIT ":" long)
            add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${long})
            set(part 0)
            foreach(filter IN LISTS T_SPLIT)
                math(EXPR part "${part} + 1")
                add_test(NAME ${name}_long${part} COMMAND ${name} --gtest_filter=${filter})
                set_tests_properties(${name}_long${part} PROPERTIES ENVIRONMENT "${env}" COST 1000)
            endforeach()
        else()
            add_test(NAME ${name} COMMAND ${name})
        endif()
        # Such an entry holds many tests: started first, it does not run alone at the end.
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" COST 1000)
    else()
        # Test names without parameter values (these can hold addresses), so that they stay the
        # same from run to run. Discovery hands its PROPERTIES on word by word, which splits a
        # list such as the environment; a file CTest reads after the discovered tests sets it.
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_LIST ${name}_TESTS)
        set(file "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
        file(GENERATE OUTPUT "${file}" CONTENT
             "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])\nendif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
    endif()
endfunction()
