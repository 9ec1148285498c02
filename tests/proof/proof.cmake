# ---- Proof that the whole game plays: every course driven by every vehicle on the autopilot ----
# proof_autopilot runs levels headless through the game's own rules (tests/proof/AutopilotCourses.cpp).
# ctest runs the 480 runs as PARKING_PROOF_SHARDS shards, each a share of every category, so
# `ctest -j` spreads them over the cores; proof.autopilot.total then puts the shards' results
# together and prints the total time (test.sh shows that line at the end).
set(PARKING_PROOF_SHARDS 16 CACHE STRING "ctest shards of the 480 autopilot runs")
file(GLOB PARKING_PROOF_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/proof/*.cpp)
if(PARKING_PROOF_SOURCES)
  add_executable(proof_autopilot ${PARKING_PROOF_SOURCES})
  target_compile_options(proof_autopilot PRIVATE ${PARKING_WARNINGS})
  target_link_libraries(proof_autopilot PRIVATE app)
  set(proof_results ${CMAKE_BINARY_DIR}/proof/autopilot)
  set(proof_shard_tests)
  foreach(k RANGE 1 ${PARKING_PROOF_SHARDS})
    add_test(NAME proof.autopilot.shard-${k}
      COMMAND proof_autopilot --shard ${k}/${PARKING_PROOF_SHARDS} --result ${proof_results}/shard-${k}.json)
    list(APPEND proof_shard_tests proof.autopilot.shard-${k})
  endforeach()
  set_tests_properties(${proof_shard_tests} PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null" TIMEOUT 1800 LABELS proof)
  add_test(NAME proof.autopilot.total COMMAND proof_autopilot --summarise ${proof_results} --expect 480)
  set_tests_properties(proof.autopilot.total PROPERTIES DEPENDS "${proof_shard_tests}" LABELS proof)
  # A course with two gates driven twice: the same frames and the same final pose to the bit.
  add_test(NAME proof.autopilot.repeatable COMMAND proof_autopilot --repeat-check --levels 80 --vehicles 4)
  set_tests_properties(proof.autopilot.repeatable PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null" LABELS proof)
endif()

# The play-through scripts: the whole Beginner category through the menus takes minutes of game
# time, and in a window the ring's 201 frames take as long as the renderer makes them.
# playthrough-restart continues on the data folder playthrough leaves, so it runs after it.
foreach(mode headless window)
  if(TEST e2e.${mode}.playthrough)
    set_tests_properties(e2e.${mode}.playthrough PROPERTIES TIMEOUT 3000
      ENVIRONMENT "ALSOFT_DRIVERS=null;E2E_TIMEOUT=2700")
  endif()
  if(TEST e2e.${mode}.playthrough-restart)
    set_tests_properties(e2e.${mode}.playthrough-restart PROPERTIES TIMEOUT 3600 DEPENDS e2e.${mode}.playthrough
      ENVIRONMENT "ALSOFT_DRIVERS=null;E2E_TIMEOUT=2700")
  endif()
endforeach()

# The screenshot gallery: tests/e2e/gallery.script takes the pictures in a window; this puts
# them side by side in test-artifacts/gallery/index.html.
if(TEST e2e.window.gallery)
  # A thousand lines of screens and levels in a window: on two cores it runs past run.sh's usual
  # ten minutes, so it gets longer.
  set_tests_properties(e2e.window.gallery PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;E2E_TIMEOUT=2400" TIMEOUT 2500)
  get_filename_component(proof_build_name ${CMAKE_BINARY_DIR} NAME)
  add_test(NAME gallery.index COMMAND ${CMAKE_SOURCE_DIR}/tools/gallery/index.sh
    ${CMAKE_SOURCE_DIR}/test-artifacts/e2e/${proof_build_name}/gallery-window ${CMAKE_SOURCE_DIR}/test-artifacts/gallery)
  set_tests_properties(gallery.index PROPERTIES DEPENDS e2e.window.gallery)
endif()
