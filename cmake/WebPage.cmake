# The page: index.html, parking.js and parking.wasm, the assets and fonts packed beside them in
# parking.data at the paths the game reads.
set_target_properties(parking PROPERTIES OUTPUT_NAME index SUFFIX ".html")
set(PARKING_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf)
# SHELL: keeps each option with its file (CMake folds repeated options together otherwise).
set(PARKING_PACKED "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font ${PARKING_FONTS})
  list(APPEND PARKING_PACKED "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(parking PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=FS,ccall -sFORCE_FILESYSTEM=1 -lidbfs.js
  # A script's frames hand control back to the browser (GameApp::HandBackEachFrame). Only the
  # functions between the page's call and that hand-back are instrumented: the whole program
  # would be (every indirect call might reach a sleep), a third of the wasm for nothing.
  -sASYNCIFY "-sASYNCIFY_ONLY=@${CMAKE_SOURCE_DIR}/web/asyncify-only.json"
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html" "--pre-js=${CMAKE_SOURCE_DIR}/web/page.js" ${PARKING_PACKED}
  # Touch, tilt, sound, vibration, addresses and sharing: the page's side of src/web/WebPlatform.
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/web/platform.js")
set_property(TARGET parking APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html"
  "${CMAKE_SOURCE_DIR}/web/page.js" "${CMAKE_SOURCE_DIR}/web/asyncify-only.json" "${CMAKE_SOURCE_DIR}/web/platform.js")
