# Runs the client headless over the sample installation beside it and checks
# the start: exit 0, the set-up trace reached its last step, frames ran after
# loading, the saved frame holds more than one colour, and nothing but that
# frame appeared in the folder the program was started from.
# Arguments: -DCLIENT=<client program> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(frames 5)
execute_process(
  COMMAND ${CLIENT} --headless --agree --frames ${frames} --dump-frame ${WORK}/frame.bmp
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 300)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "client ended with ${rc}\n${err}")
endif()
if(NOT out MATCHES "start-up: e14 FrameTimer\n")
  message(FATAL_ERROR "the set-up did not start the frame clock")
endif()
if(NOT out MATCHES "start-up: e18 TFixedActionMgr")
  message(FATAL_ERROR "the set-up did not reach its last step")
endif()
if(out MATCHES "failed")
  message(FATAL_ERROR "a set-up step failed")
endif()
if(NOT out MATCHES "frames after loading: ([0-9]+)" OR NOT CMAKE_MATCH_1 EQUAL frames)
  message(FATAL_ERROR "expected ${frames} frames after loading")
endif()
if(NOT EXISTS ${WORK}/frame.bmp)
  message(FATAL_ERROR "no frame saved")
endif()
# The sample installation lies beside the program: the folder the program
# was started from holds only the frame it was asked to save.
file(GLOB left RELATIVE ${WORK} ${WORK}/*)
if(NOT left STREQUAL "frame.bmp")
  message(FATAL_ERROR "the program wrote into the folder it was started from: ${left}")
endif()
# The pixels of a 24-bit bottom-up BMP start after its 54-byte header; a
# uniform frame is one pixel value repeated.
file(READ ${WORK}/frame.bmp pixels OFFSET 54 HEX)
string(LENGTH "${pixels}" length)
if(NOT length EQUAL 2880000)
  message(FATAL_ERROR "the frame is not 800 x 600 at 24 bits (${length} hex digits)")
endif()
string(SUBSTRING "${pixels}" 0 6 first)
string(REPLACE "${first}" "" rest "${pixels}")
if(rest STREQUAL "")
  message(FATAL_ERROR "the saved frame is one colour")
endif()
