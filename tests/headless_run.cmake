# Runs the game headless for a few frames and checks what it leaves behind.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PELKO} --headless --frames 10 --data-dir ${OUT}
                        --dump ${OUT}/d.json --screenshot 5:${OUT}/s.png
                        --dump 0:${OUT}/d0.json --dump 4:${OUT}/d4.json
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pelko exited with ${rc}")
endif()
file(READ ${OUT}/d.json dump)
string(JSON frame GET "${dump}" frame)
if(NOT frame EQUAL 10)
  message(FATAL_ERROR "the dump says frame ${frame}, not 10")
endif()
# Dumps at chosen frames: the state after that many frames.
foreach(f 0 4)
  file(READ ${OUT}/d${f}.json at)
  string(JSON n GET "${at}" frame)
  if(NOT n EQUAL f)
    message(FATAL_ERROR "the dump of frame ${f} says frame ${n}")
  endif()
endforeach()
foreach(key scene globals instances backgrounds keys)
  string(JSON t ERROR_VARIABLE e TYPE "${dump}" ${key})
  if(e)
    message(FATAL_ERROR "the dump has no \"${key}\"")
  endif()
endforeach()
if(NOT EXISTS ${OUT}/s.png)
  message(FATAL_ERROR "no screenshot")
endif()

# The same seed and input give the same run: two runs, one dump.
foreach(run a b)
  file(REMOVE_RECURSE ${OUT}/${run})
  file(MAKE_DIRECTORY ${OUT}/${run})
  execute_process(COMMAND ${PELKO} --headless --frames 300 --seed 7 --data-dir ${OUT}/${run}
                          --input ${DATA}/walk.input --record ${OUT}/${run}.rec
                          --dump ${OUT}/${run}.json
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pelko exited with ${rc} on run ${run}")
  endif()
endforeach()
file(READ ${OUT}/a.json da)
file(READ ${OUT}/b.json db)
# The working folder is part of the globals; take it out before comparing.
string(REPLACE "${OUT}/a" "DIR" da "${da}")
string(REPLACE "${OUT}/b" "DIR" db "${db}")
if(NOT da STREQUAL db)
  message(FATAL_ERROR "two runs with the same seed and input gave different dumps")
endif()
# Replaying the recording of a run gives that run again.
execute_process(COMMAND ${PELKO} --headless --frames 300 --seed 7 --data-dir ${OUT}/c
                        --input ${OUT}/a.rec --dump ${OUT}/c.json RESULT_VARIABLE rc)
file(READ ${OUT}/c.json dc)
string(REPLACE "${OUT}/c" "DIR" dc "${dc}")
if(NOT rc EQUAL 0 OR NOT dc STREQUAL da)
  message(FATAL_ERROR "replaying the recorded input did not give the same run")
endif()

# A named save from the title: the notice comes at the same frame in every
# headless run whatever the disk's speed, and quitting in the frame after the
# level was handed to the helper thread still leaves the whole file.
foreach(run s1 s2)
  file(REMOVE_RECURSE ${OUT}/${run})
  file(MAKE_DIRECTORY ${OUT}/${run})
  execute_process(COMMAND ${PELKO} --headless --frames 420 --seed 7 --data-dir ${OUT}/${run}
                          --scene rm_title --input ${DATA}/save.input
                          --dump 412:${OUT}/${run}_412.json --dump 413:${OUT}/${run}_413.json
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pelko exited with ${rc} on the save run ${run}")
  endif()
endforeach()
foreach(f 412 413)
  file(READ ${OUT}/s1_${f}.json d1)
  file(READ ${OUT}/s2_${f}.json d2)
  string(REPLACE "${OUT}/s1" "DIR" d1 "${d1}")
  string(REPLACE "${OUT}/s2" "DIR" d2 "${d2}")
  if(NOT d1 STREQUAL d2)
    message(FATAL_ERROR "two save runs with the same input differ at frame ${f}")
  endif()
endforeach()
file(READ ${OUT}/s1_413.json d)
if(NOT d MATCHES "\"picture\": \"saved\"")
  message(FATAL_ERROR "no saved notice in the frame after the level was handed over")
endif()
if(NOT EXISTS "${OUT}/s1/My First Level.sav")
  message(FATAL_ERROR "the named save wrote no file")
endif()
file(WRITE ${OUT}/quit.input "412 quit\n")
file(READ ${DATA}/save.input script)
file(APPEND ${OUT}/quit.input "${script}")
file(REMOVE_RECURSE ${OUT}/q)
file(MAKE_DIRECTORY ${OUT}/q)
execute_process(COMMAND ${PELKO} --headless --seed 7 --data-dir ${OUT}/q --scene rm_title
                        --input ${OUT}/quit.input --dump ${OUT}/q.json RESULT_VARIABLE rc)
file(READ ${OUT}/q.json dq)
string(JSON qframe GET "${dq}" frame)
file(READ "${OUT}/s1/My First Level.sav" saved HEX)
file(READ "${OUT}/q/My First Level.sav" quit_saved HEX)
if(NOT rc EQUAL 0 OR NOT qframe EQUAL 412 OR NOT saved STREQUAL quit_saved)
  message(FATAL_ERROR "quitting while the level was written lost it (frame ${qframe})")
endif()
