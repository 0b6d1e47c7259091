# Assembles one monitor image quietly; a failed assembly fails the build with its report.
# RUNNER runs TARNIKASM where it is no native program (node, for the wasm build).
execute_process(COMMAND ${RUNNER} ${TARNIKASM} "${SOURCE}" RESULT_VARIABLE status OUTPUT_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} did not assemble cleanly:\n${report}")
endif()
