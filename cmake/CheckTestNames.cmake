# Fails when a test program lists a case whose parameter GoogleTest can only
# show as raw bytes ("GetParam() = 16-byte object <...>"): such a suite needs
# a PrintTo or a name generator. Run by CTest with -DPROGRAMS=a;b;c.
set(bad)
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND "${program}" --gtest_list_tests
                  OUTPUT_VARIABLE listing RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${program} --gtest_list_tests failed (${rc})")
    continue()
  endif()
  string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" lines "${listing}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    get_filename_component(short "${program}" NAME)
    list(APPEND bad "${short}:${line}")
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " shown)
  message(FATAL_ERROR "parameters shown as raw bytes; give their suites a PrintTo:\n  ${shown}")
endif()
