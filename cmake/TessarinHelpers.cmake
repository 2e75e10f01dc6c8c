# tessarin_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [GUI])
# One GoogleTest executable, registered with CTest. Every test gets a fresh settings root
# and the paths of the shared corpus and of the test data folder.
function(tessarin_add_test name)
    cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        TESSARIN_CORPUS_DIR="${TESSARIN_CORPUS_DIR}"
        TESSARIN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        TESSARIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # A running tessarin of the same user must never receive a test's files.
    set(env "TESSARIN_HOME=${PROJECT_BINARY_DIR}/testhome/${name}"
            "TESSARIN_INSTANCE_NAME=tessarin-test-${name}")
    if(T_GUI)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}")
endfunction()
