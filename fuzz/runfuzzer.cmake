# One bounded fuzz run: fresh seeds from the target's own seed maker, then the fuzzer over its
# working corpus, the seeds and the hand-kept corpus. Fails on any crash, hang, leak or
# sanitizer report; the input that did it is kept under artifacts/.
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
execute_process(
  COMMAND ${FUZZER}
    -max_total_time=${SECONDS}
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
