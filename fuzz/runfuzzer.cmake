# One bounded fuzz run: fresh seeds from the target's own seed maker, then the fuzzer over its
# working corpus, the seeds and the hand-kept corpus. Fails on any crash, hang, leak or
# sanitizer report; the input that did it is kept under artifacts/. A second, shorter run starts
# from the seeds grown large and lets inputs grow to a megabyte: an input that takes more processor
# time than its size allows (a reading quadratic in its size) fails it too.
# Inputs: FUZZER (program), NAME, WORK (folder for corpora and artifacts), KEPT (optional hand-kept
# corpus), SECONDS (time budget).
set(seeds ${WORK}/seeds/${NAME})
set(corpus ${WORK}/corpus/${NAME})
set(artifacts ${WORK}/artifacts)
file(REMOVE_RECURSE ${seeds})
file(MAKE_DIRECTORY ${seeds} ${corpus} ${artifacts})

execute_process(COMMAND ${FUZZER} -qvl_write_seeds=${seeds} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NAME}: writing the seeds failed (${rc})")
endif()

set(dirs ${corpus} ${seeds})
if(KEPT AND IS_DIRECTORY ${KEPT})
  list(APPEND dirs ${KEPT})
endif()
# A third of the time, and at least a few seconds, goes to the large inputs.
math(EXPR large_seconds "${SECONDS} / 3")
if(large_seconds LESS 4)
  set(large_seconds 4)
endif()
math(EXPR small_seconds "${SECONDS} - ${large_seconds}")
if(small_seconds LESS 4)
  set(small_seconds 4)
endif()
# The processor time a large input may take, sanitizers and all: a base and a share per
# megabyte. A linear reading of a megabyte takes a fraction of it even on a machine whose every
# core is busy (processor time does not grow while others run); a quadratic one of a fifth of a
# megabyte takes many times more. The clock's own limit only catches a reader that hangs
# without working.
set(LARGE_BASE_SECONDS 2)
set(LARGE_SECONDS_PER_MEGABYTE 8)
set(LARGE_HANG_SECONDS 300)

execute_process(
  COMMAND ${FUZZER}
    -max_total_time=${small_seconds}
    -timeout=10
    -rss_limit_mb=2048
    -max_len=8192
    -print_final_stats=1
    -artifact_prefix=${artifacts}/${NAME}-
    ${dirs}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NAME}: the fuzzer found a fault (exit ${rc}); the input is in ${artifacts}")
endif()

set(large_seeds ${WORK}/seeds-large/${NAME})
set(large_corpus ${WORK}/corpus-large/${NAME})
file(REMOVE_RECURSE ${large_seeds})
file(MAKE_DIRECTORY ${large_seeds} ${large_corpus})
execute_process(COMMAND ${FUZZER} -qvl_write_large_seeds=${large_seeds} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NAME}: writing the large seeds failed (${rc})")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
    QVL_FUZZ_BASE_SECONDS=${LARGE_BASE_SECONDS}
    QVL_FUZZ_SECONDS_PER_MEGABYTE=${LARGE_SECONDS_PER_MEGABYTE}
    ${FUZZER}
    -max_total_time=${large_seconds}
    -timeout=${LARGE_HANG_SECONDS}
    -rss_limit_mb=2048
    -max_len=1048576
    -len_control=0
    -print_final_stats=1
    -artifact_prefix=${artifacts}/${NAME}-large-
    ${large_corpus} ${large_seeds}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NAME}: a large input was too slow or broke the reader (exit ${rc}); the input is in ${artifacts}")
endif()
